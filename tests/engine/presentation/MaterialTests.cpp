/*
 * Checks how materials store named floats and how renderers share or copy them. A renderer starts
 * out drawing the shared material; asking it for its material gives it a private copy, which it
 * draws from then on. The fixture keeps one shared material for the renderers it makes, so a test
 * can change one side and see whether the change leaks to the other.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/Renderer.h"

using namespace engine;

namespace {

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
        shared = std::make_shared<Material>("Enemy", vec4(1, 0, 0, 1));
        shared->SetFloat("_damageOpacity", 0.0f);
    }
    // Each call hands over the same material pointer, so renderers made here share one material
    // until one of them asks for its own.
    Renderer& MakeRenderer(const char* name) {
        return engine.ActiveScene()->CreateObject(name).AddComponent<Renderer>(shared);
    }

    Engine engine;
    MaterialPtr shared;
};

}  // namespace

TEST(MaterialPropertiesTest, AbsentFloatsReadZeroAndSetOnesAreKept) {
    Material m;
    EXPECT_FALSE(m.HasFloat("_alpha"));
    EXPECT_EQ(m.GetFloat("_alpha"), 0.0f);
    m.SetFloat("_alpha", 0.4f);
    m.SetFloat("_alpha", 0.6f);
    EXPECT_TRUE(m.HasFloat("_alpha"));
    EXPECT_EQ(m.GetFloat("_alpha"), 0.6f);
    // Setting the same name twice overwrites the value and adds no second entry.
    EXPECT_EQ(m.Floats().size(), 1u);
}

TEST(MaterialPropertiesTest, AFloatSlotWritesThePropertyAndStaysGoodAsOthersAreAdded) {
    Material m;
    // Asking for a slot creates the property at zero. The reference must outlive later insertions,
    // so the floats cannot be kept where growth moves them.
    float& alpha = m.FloatSlot("_alpha");
    EXPECT_TRUE(m.HasFloat("_alpha"));
    EXPECT_EQ(alpha, 0.0f);
    // The names sort on both sides of "_alpha", so insertions before and after it are covered.
    for (const char* other : {"_a", "_b", "_c", "_damageOpacity", "_z"}) m.SetFloat(other, 1.0f);
    alpha = 0.25f;
    EXPECT_EQ(m.GetFloat("_alpha"), 0.25f);
    EXPECT_EQ(&m.FloatSlot("_alpha"), &alpha);
    EXPECT_EQ(m.Clone()->GetFloat("_alpha"), 0.25f);
}

TEST(MaterialPropertiesTest, CloneIsIndependent) {
    Material m("Look", vec4(0.5f));
    m.SetFloat("_hitShake", 1.0f);
    auto copy = m.Clone();
    copy->SetFloat("_hitShake", 0.0f);
    copy->SetColor(vec4(1.0f));
    EXPECT_EQ(m.GetFloat("_hitShake"), 1.0f);
    EXPECT_EQ(m.Color(), vec4(0.5f));
    EXPECT_EQ(copy->Name(), "Look");
}

TEST_F(MaterialTest, PrivateCopyTouchesOnlyItsRenderer) {
    Renderer& a = MakeRenderer("A");
    Renderer& b = MakeRenderer("B");
    // This first call makes the copy, and from here on A draws it instead of the shared material.
    MaterialPtr own = a.GetMaterial();
    own->SetFloat("_damageOpacity", 1.0f);
    own->SetColor(vec4(1.0f));

    EXPECT_EQ(a.DrawnMaterial()->GetFloat("_damageOpacity"), 1.0f);
    EXPECT_EQ(b.DrawnMaterial()->GetFloat("_damageOpacity"), 0.0f);
    EXPECT_EQ(shared->GetFloat("_damageOpacity"), 0.0f);
    // B still shows the fixture's red, so neither the float nor the colour set on the copy reached
    // the shared material.
    EXPECT_EQ(b.DrawnMaterial()->Color(), vec4(1, 0, 0, 1));
    // the copy is made once: later calls answer the same copy
    EXPECT_EQ(a.GetMaterial(), own);
    EXPECT_TRUE(a.HasOwnMaterial());
    EXPECT_FALSE(b.HasOwnMaterial());
}

TEST_F(MaterialTest, SharedChangesReachEveryRendererWithoutACopy) {
    Renderer& a = MakeRenderer("A");
    Renderer& b = MakeRenderer("B");
    MaterialPtr ownOfB = b.GetMaterial();  // copied before the change below
    // SharedMaterial gives the shared object itself, so the edit shows in A, which has no copy,
    // but not in the copy B took earlier.
    a.SharedMaterial()->SetFloat("_damageOpacity", 0.5f);
    EXPECT_EQ(a.DrawnMaterial()->GetFloat("_damageOpacity"), 0.5f);
    EXPECT_EQ(ownOfB->GetFloat("_damageOpacity"), 0.0f);
}

TEST_F(MaterialTest, ReplacingTheSharedMaterialDropsTheCopy) {
    Renderer& a = MakeRenderer("A");
    a.GetMaterial()->SetFloat("_damageOpacity", 1.0f);
    auto other = std::make_shared<Material>("Other");
    // The old copy came from the previous material; if it were kept, A would go on drawing that
    // look.
    a.SetSharedMaterial(other);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.DrawnMaterial(), other);
    // GetMaterial makes a new copy, this time from the replacement: a different object with the
    // same name.
    EXPECT_NE(a.GetMaterial(), other);
    EXPECT_EQ(a.GetMaterial()->Name(), "Other");
}

TEST_F(MaterialTest, RendererWithoutMaterialGivesADefaultCopy) {
    Renderer& r = engine.ActiveScene()->CreateObject("Bare").AddComponent<Renderer>();
    EXPECT_EQ(r.DrawnMaterial(), nullptr);
    // With nothing to copy, a default material is made and kept, so the renderer that drew null
    // now draws this one.
    MaterialPtr m = r.GetMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(r.DrawnMaterial(), m);
}

TEST_F(MaterialTest, GivenMaterialBecomesTheDrawnOne) {
    Renderer& a = MakeRenderer("A");
    auto copy = a.SharedMaterial()->Clone();
    a.SetMaterial(copy);
    // The given material counts as the renderer's own, so GetMaterial returns that very object and
    // does not clone it again.
    EXPECT_EQ(a.GetMaterial(), copy);
    EXPECT_EQ(a.DrawnMaterial(), copy);
}
