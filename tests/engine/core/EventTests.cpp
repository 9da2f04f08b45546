/*
 * Checks who hears an event and in what order, when subscribers come, leave or are destroyed
 * between raises or in the middle of one. Handlers append a line to a shared list of strings, so
 * one comparison shows both the calls made and their order. The first half subscribes plain
 * functions and component methods and removes them by id or by method; the second half uses
 * Connect, whose returned handle ends the subscription when it is reset, overwritten or destroyed.
 * Components live in the fixture's scene, and destroying one takes effect only after a frame has
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "tests/engine/core/SceneFixture.h"

using namespace engine;
using enginetest::c_Frame;

namespace {

// A listener as the game writes them: a component that subscribes a method.
class Listener : public Behaviour {
public:
    std::string tag;
    std::vector<std::string>* heard = nullptr;
    // Must be set before a handler that changes subscriptions runs; MakeListener does it.
    Event<int>* source = nullptr;
    // The listener that the two handlers below drop or bring in. MakeListener leaves it null, so
    // the test sets it before raising.
    Listener* other = nullptr;

    void OnValue(int value) { heard->push_back(tag + ":" + std::to_string(value)); }
    // Unsubscribes the very method that is running, so the event has to cope with its list
    // changing under the current call.
    void OnValueThenLeave(int value) {
        OnValue(value);
        source->Unsubscribe(this, &Listener::OnValueThenLeave);
    }
    void OnValueThenDropOther(int value) {
        OnValue(value);
        source->Unsubscribe(other, &Listener::OnValue);
    }
    void OnValueThenBringOther(int value) {
        OnValue(value);
        source->Subscribe(other, &Listener::OnValue);
    }
};

// The event belongs to this fixture and not to its base, so it is destroyed before the inherited
// members are. Components still alive in the scene at that point outlive it.
class EventTest : public enginetest::SceneFixture {
protected:
    // Wires the listener to the shared list and event but subscribes nothing; each test picks the
    // methods and the order.
    Listener& MakeListener(const std::string& tag) {
        auto& listener = scene().CreateObject(tag).AddComponent<Listener>();
        listener.tag = tag;
        listener.heard = &heard;
        listener.source = &event;
        return listener;
    }

    Event<int> event;
    std::vector<std::string> heard;
};

TEST_F(EventTest, RaiseCallsEveryoneInSubscriptionOrder) {
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    // The listener made second is subscribed first, so the expected order can only come from the
    // subscriptions and not from when the objects were made.
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe([this](int v) { heard.push_back("fn:" + std::to_string(v)); });
    event.Subscribe(&a, &Listener::OnValue);
    event.Raise(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:7", "fn:7", "a:7"}));
}

TEST_F(EventTest, RaiseWithNoSubscriberDoesNothing) {
    Event<> empty;
    empty.Raise();
    event.Raise(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST_F(EventTest, LeavingInsideTheRaiseSkipsNobodyElse) {
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    Listener& c = MakeListener("c");
    event.Subscribe(&a, &Listener::OnValue);
    // The middle one of three leaves. If its removal shifted the list under the running raise,
    // "c:1" would be missing.
    event.Subscribe(&b, &Listener::OnValueThenLeave);
    event.Subscribe(&c, &Listener::OnValue);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "c:1", "a:2", "c:2"}));
}

TEST_F(EventTest, ASubscriberRemovedByAnEarlierOneInTheSameRaiseIsNotCalled) {
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    a.other = &b;
    // The one that drops the other is subscribed first, so the removal comes before the other's
    // turn in the same raise. The second raise removes it again, with nothing left to remove.
    event.Subscribe(&a, &Listener::OnValueThenDropOther);
    event.Subscribe(&b, &Listener::OnValue);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "a:2"}));
}

TEST_F(EventTest, ASubscriberAddedInsideARaiseHearsOnlyTheNextOne) {
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    a.other = &b;
    event.Subscribe(&a, &Listener::OnValueThenBringOther);
    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1"}));
    // Without this the second raise would log "a:2" as well and subscribe the other listener once
    // more.
    event.Unsubscribe(&a, &Listener::OnValueThenBringOther);
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:2"}));
}

TEST_F(EventTest, UnsubscribeRemovesTheLatestSubscriptionOfThatMethodOnly) {
    Listener& a = MakeListener("a");
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValueThenLeave);
    // Three subscriptions stand here, and the latest is of another method. The method has to match
    // as well as the object, so this takes one OnValue and leaves 2.
    event.Unsubscribe(&a, &Listener::OnValue);
    EXPECT_EQ(event.SubscriberCount(), 2u);
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Unsubscribe(&a, &Listener::OnValue);  // nothing left to remove: harmless
    EXPECT_EQ(event.SubscriberCount(), 1u);
    event.Raise(3);
    // The one left is OnValueThenLeave, which logs through OnValue; that is where the single "a:3"
    // comes from.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:3"}));
}

TEST_F(EventTest, UnsubscribeByIdRemovesThatFunctionOnly) {
    SubscriptionId first = event.Subscribe([this](int) { heard.push_back("first"); });
    event.Subscribe([this](int) { heard.push_back("second"); });
    event.Unsubscribe(first);
    // A used id must stay without effect. If it were matched by position, this second call would
    // remove the other function.
    event.Unsubscribe(first);
    event.Raise(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
}

TEST_F(EventTest, HandlersOfDestroyedComponentsAreDropped) {
    Listener& gone = MakeListener("gone");
    Listener& kept = MakeListener("kept");
    event.Subscribe(&gone, &Listener::OnValue);
    event.Subscribe(&kept, &Listener::OnValue);
    scene().Destroy(&gone.GetGameObject());
    // Destroy only marks the object; the frame carries the destruction out.
    engine.RunFrame(c_Frame);
    event.Raise(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"kept:5"}));
    // Read after the raise, so this asks only that the dead handler is gone by then, not that
    // destruction alone removes it.
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST_F(EventTest, HandlersOfObjectsGoneWithASceneReloadAreDropped) {
    Listener& gone = MakeListener("gone");
    event.Subscribe(&gone, &Listener::OnValue);
    engine.ReloadActiveScene();
    Listener& fresh = MakeListener("fresh");  // may well take the old one's slot
    event.Subscribe(&fresh, &Listener::OnValue);
    event.Raise(9);
    // If the old handler still ran on a reused slot, it would call the new listener's method and
    // "fresh:9" would appear twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"fresh:9"}));
}

}  // namespace

// ---- subscriptions that their subscriber owns ----

namespace {

// A component that keeps its subscription as a member: going away unsubscribes it.
class Holder : public Behaviour {
public:
    std::vector<std::string>* heard = nullptr;
    // Destroyed along with the component, so no OnDestroy is needed to unsubscribe.
    Subscription subscription;
    void OnValue(int value) { heard->push_back("holder:" + std::to_string(value)); }
};

class SubscriptionTest : public EventTest {
protected:
    Holder& MakeHolder() {
        auto& holder = scene().CreateObject("holder").AddComponent<Holder>();
        holder.heard = &heard;
        return holder;
    }
};

TEST_F(SubscriptionTest, AHandleUnsubscribesWhenItGoesAndNotBefore) {
    {
        Subscription subscription = event.Connect([this](int v) { heard.push_back("fn:" + std::to_string(v)); });
        EXPECT_TRUE(subscription.Active());
        event.Raise(1);
        EXPECT_EQ(event.SubscriberCount(), 1u);
    }
    // The handle went out of scope with the block above, and the count drops at once, with no
    // raise in between.
    EXPECT_EQ(event.SubscriberCount(), 0u);
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"fn:1"}));
}

// Follows two handles through moves into a growing vector, a reset, a shrink and a move
// assignment. At each step a subscription must have one handle that can end it, and a handle moved
// from must have no hold on it.
TEST_F(SubscriptionTest, AMovedHandleKeepsTheSubscriptionAndTheEmptiedOneLetsGoOfNothing) {
    Subscription first = event.Connect([this](int v) { heard.push_back("a:" + std::to_string(v)); });
    Subscription second = event.Connect([this](int v) { heard.push_back("b:" + std::to_string(v)); });
    std::vector<Subscription> kept;
    kept.push_back(std::move(first));
    kept.push_back(std::move(second));
    for (int i = 0; i < 20; ++i) kept.push_back(event.Connect([](int) {}));  // the vector moves them around
    EXPECT_FALSE(first.Active());
    // Resetting the emptied handle must not end "a", which kept[0] holds now.
    first.Reset();
    kept[0].Reset();
    // Destroys the 20 handles added in the loop. With "a" reset as well, "b" in kept[1] is the
    // only subscription left.
    kept.resize(2);
    event.Raise(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:3"}));
    EXPECT_EQ(event.SubscriberCount(), 1u);

    Subscription assigned = event.Connect([this](int v) { heard.push_back("c:" + std::to_string(v)); });
    assigned = std::move(kept[1]);  // the handle it held lets go of "c"
    event.Raise(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:3", "b:4"}));
}

TEST_F(SubscriptionTest, AComponentsHandleGoesWithTheComponent) {
    Holder& holder = MakeHolder();
    holder.subscription = event.Connect(&holder, &Holder::OnValue);
    event.Raise(1);
    scene().Destroy(&holder.GetGameObject());
    engine.RunFrame(c_Frame);
    // Already 0 before any raise, because the handle inside the component ended the subscription
    // when the component was destroyed.
    EXPECT_EQ(event.SubscriberCount(), 0u);
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"holder:1"}));
}

TEST_F(SubscriptionTest, AHandleOutlivesItsEventSafely) {
    Subscription subscription;
    {
        Event<int> shortLived;
        // The handle is declared outside the block, so the event dies first. The handle must
        // notice this and not reach back into the event when it is reset or destroyed.
        subscription = shortLived.Connect([this](int) { heard.push_back("never"); });
        EXPECT_TRUE(subscription.Active());
    }
    EXPECT_FALSE(subscription.Active());
    subscription.Reset();  // nothing to let go of
    EXPECT_TRUE(heard.empty());
}

TEST_F(SubscriptionTest, AHandleOfADroppedOwnerIsEmptied) {
    Holder& holder = MakeHolder();
    // The handle lives outside the component, so destroying the component does not destroy it. The
    // event finds the owner gone, and the handle is inactive once the raise is over.
    Subscription outside = event.Connect(&holder, &Holder::OnValue);
    scene().Destroy(&holder.GetGameObject());
    engine.RunFrame(c_Frame);
    event.Raise(1);
    EXPECT_FALSE(outside.Active());
    EXPECT_TRUE(heard.empty());
}

// A raise inside a raise, resets and new subscriptions in the middle, in every combination the game
// meets: the outer raise goes on where it was, and each handler hears what the rules say.
TEST_F(SubscriptionTest, NestedRaisesWithResetsAndNewSubscriptionsKeepTheRules) {
    // Declared ahead of the lambdas because these capture them by reference: one handler assigns
    // "late" and another resets "c" while a raise is running.
    Subscription a, b, c, late;
    int depth = 0;
    a = event.Connect([&](int v) {
        heard.push_back("a:" + std::to_string(v));
        if (v == 1) {
            // The outer raise has already begun, so "late" does not hear 1. It does hear 10, since
            // the inner raise starts after this line.
            late = event.Connect([&](int w) { heard.push_back("late:" + std::to_string(w)); });
            ++depth;
            event.Raise(10);  // the inner raise hears "late", which came before it
            --depth;
        }
    });
    b = event.Connect([&](int v) {
        heard.push_back("b:" + std::to_string(v));
        if (v == 10) c.Reset();  // gone for the inner raise and for the rest of the outer one
    });
    c = event.Connect([&](int v) { heard.push_back("c:" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(depth, 0);
    // The outer raise calls "a", whose inner raise runs "a", "b" and "late" with 10 and drops "c"
    // on the way. The outer one then goes on with "b" and finds neither "c" nor a turn for "late".
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "a:10", "b:10", "late:10", "b:1"}));
    heard.clear();
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2", "b:2", "late:2"}));
    EXPECT_EQ(event.SubscriberCount(), 3u);
}

TEST_F(SubscriptionTest, AHandlerMayLetGoOfItsOwnHandleWhileItRuns) {
    Subscription self;
    int calls = 0;
    self = event.Connect([&](int) {
        ++calls;
        // The lambda still uses its captures after this reset, so its closure has to stay alive
        // until the call returns, although the subscription has ended.
        self.Reset();
        event.Raise(0);  // not heard again: it has left
    });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST_F(SubscriptionTest, ClearDuringARaiseSkipsTheRestAndEmptiesTheHandles) {
    Subscription first = event.Connect([&](int) {
        heard.push_back("first");
        // Clears the list that is being walked. The second handler must lose its turn in this same
        // raise, and both handles must read as inactive afterwards.
        event.Clear();
    });
    Subscription second = event.Connect([&](int) { heard.push_back("second"); });
    event.Raise(1);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_FALSE(first.Active());
    EXPECT_FALSE(second.Active());
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

}  // namespace
