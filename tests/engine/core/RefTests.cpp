/*
 * Pins down when a Ref stops answering. Get goes null as soon as destruction is requested, while
 * GetEvenIfDestroying can still reach the target until the frame ends. The tests destroy objects
 * and components through the scene, run a frame where the removal has to finish, and then ask the
 * same refs again, including one whose slot has been taken by a new object.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "tests/engine/core/SceneFixture.h"

using namespace engine;
using enginetest::c_Frame;

namespace {

class Marker : public Behaviour {};

using RefTest = enginetest::SceneFixture;

TEST_F(RefTest, EmptyRefsAnswerNothing) {
    Ref<GameObject> empty;
    Ref<GameObject> null(nullptr);
    EXPECT_EQ(empty.Get(), nullptr);
    EXPECT_FALSE(null);
    EXPECT_TRUE(empty == null);
    EXPECT_EQ(empty.GetEvenIfDestroying(), nullptr);
}

TEST_F(RefTest, ARefAnswersNothingFromTheDestroyRequestOnAndNeverAgain) {
    auto& object = scene().CreateObject("A");
    auto& marker = object.AddComponent<Marker>();
    Ref<GameObject> objectRef(&object);
    Ref<Marker> markerRef(&marker);
    // Converting to a ref of the base type must keep following the same component, which the last
    // check after the frame confirms.
    Ref<Component> baseRef = markerRef;
    EXPECT_EQ(objectRef.Get(), &object);
    EXPECT_EQ(baseRef.Get(), &marker);

    scene().Destroy(&object);
    EXPECT_EQ(objectRef.Get(), nullptr);
    // Destroying the object empties refs to its components too, though no one asked for the marker
    // itself to be destroyed.
    EXPECT_EQ(markerRef.Get(), nullptr);
    EXPECT_EQ(objectRef.GetEvenIfDestroying(), &object);  // still there until the end of the frame

    engine.RunFrame(c_Frame);
    EXPECT_EQ(objectRef.GetEvenIfDestroying(), nullptr);
    EXPECT_EQ(markerRef.GetEvenIfDestroying(), nullptr);
    EXPECT_EQ(baseRef.GetEvenIfDestroying(), nullptr);
}

TEST_F(RefTest, AnOldRefStaysEmptyWhenItsSlotHoldsANewObject) {
    auto& first = scene().CreateObject("First");
    Ref<GameObject> oldRef(&first);
    // Copied now because first can't be used once the object is destroyed.
    const uint32_t slot = first.SlotIndex();
    // Frees the slot at once, with no frame in between, so the next object can take it.
    scene().DestroyImmediate(&first);

    auto& second = scene().CreateObject("Second");
    // Stops the test if the slot wasn't reused, since the old ref would then be empty for a
    // simpler reason and the checks below would prove nothing.
    ASSERT_EQ(second.SlotIndex(), slot) << "the test needs the freed slot to be taken again";
    Ref<GameObject> newRef(&second);
    EXPECT_EQ(oldRef.Get(), nullptr);
    EXPECT_EQ(oldRef.GetEvenIfDestroying(), nullptr);
    EXPECT_EQ(newRef.Get(), &second);
    EXPECT_FALSE(oldRef == newRef);
}

TEST_F(RefTest, ARefToADestroyedComponentIsEmptyWhileItsObjectLives) {
    auto& object = scene().CreateObject("A");
    auto& marker = object.AddComponent<Marker>();
    Ref<Marker> ref(&marker);
    scene().DestroyComponent(&marker);
    EXPECT_FALSE(ref);
    // Lookup on the object agrees with the ref: the component is hidden from the request on,
    // before the frame removes it.
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    engine.RunFrame(c_Frame);
    EXPECT_EQ(ref.GetEvenIfDestroying(), nullptr);
    EXPECT_EQ(Ref<GameObject>(&object).Get(), &object);
}

TEST_F(RefTest, RefsComparedWithPointersFollowTheTarget) {
    auto& object = scene().CreateObject("A");
    Ref<GameObject> ref(&object);
    EXPECT_TRUE(ref == &object);
    scene().Destroy(&object);
    // The ref was made from a real pointer, yet it compares as null once its target is being
    // destroyed.
    EXPECT_TRUE(ref == static_cast<GameObject*>(nullptr));
}

}  // namespace
