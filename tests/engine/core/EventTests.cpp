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
    Event<int>* source = nullptr;
    Listener* other = nullptr;

    void OnValue(int value) { heard->push_back(tag + ":" + std::to_string(value)); }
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

class EventTest : public enginetest::SceneFixture {
protected:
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
    event.Unsubscribe(&a, &Listener::OnValueThenBringOther);
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:2"}));
}

TEST_F(EventTest, UnsubscribeRemovesTheLatestSubscriptionOfThatMethodOnly) {
    Listener& a = MakeListener("a");
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValueThenLeave);
    event.Unsubscribe(&a, &Listener::OnValue);
    EXPECT_EQ(event.SubscriberCount(), 2u);
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Unsubscribe(&a, &Listener::OnValue);  // nothing left to remove: harmless
    EXPECT_EQ(event.SubscriberCount(), 1u);
    event.Raise(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:3"}));
}

TEST_F(EventTest, UnsubscribeByIdRemovesThatFunctionOnly) {
    SubscriptionId first = event.Subscribe([this](int) { heard.push_back("first"); });
    event.Subscribe([this](int) { heard.push_back("second"); });
    event.Unsubscribe(first);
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
    engine.RunFrame(c_Frame);
    event.Raise(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"kept:5"}));
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST_F(EventTest, HandlersOfObjectsGoneWithASceneReloadAreDropped) {
    Listener& gone = MakeListener("gone");
    event.Subscribe(&gone, &Listener::OnValue);
    engine.ReloadActiveScene();
    Listener& fresh = MakeListener("fresh");  // may well take the old one's slot
    event.Subscribe(&fresh, &Listener::OnValue);
    event.Raise(9);
    EXPECT_EQ(heard, (std::vector<std::string>{"fresh:9"}));
}

}  // namespace
