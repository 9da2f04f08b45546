/*
 * Gives physics tests a running engine with one empty scene, and short ways to fill it. A test
 * creates objects with Sphere and Box, advances time with Step, and reads what happened with
 * TakeLog. Between them stands ContactSpy: the spies on a fixture's objects write into its one
 * log, so the log also shows the order of calls across objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

using engine::vec3;

// One frame of this length runs exactly one physics step.
constexpr float c_Step = 0.02f;

enum class BodyKind { None, Kinematic, Dynamic };

// Writes every contact call it receives as "tag.Event(other)" into a shared log, and can act on
// each call (deactivate, destroy, move...) to test what callbacks may do.
class ContactSpy : public engine::Behaviour {
public:
    using Action = std::function<void(const std::string& event, engine::Collider& other)>;

    // Keeps a pointer to the caller's log and does not own it; the log has to outlive the calls
    // the spy receives.
    ContactSpy(std::vector<std::string>& log, std::string tag) : log_(&log), tag_(std::move(tag)) {}

    // Empty unless a test sets it, and then a call is only logged.
    Action action;
    std::vector<engine::Collision> collisions;  // every collision call's data, in order

protected:
    void OnTriggerEnter(engine::Collider& other) override { Record("TriggerEnter", other); }
    void OnTriggerExit(engine::Collider& other) override { Record("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        // Stored before Record runs, so an action can already find this call's data at the back of
        // collisions.
        collisions.push_back(c);
        Record("CollisionEnter", *c.collider);
    }
    void OnCollisionExit(const engine::Collision& c) override {
        collisions.push_back(c);
        Record("CollisionExit", *c.collider);
    }

private:
    void Record(const std::string& event, engine::Collider& other) {
        // Logged before the action runs, because the action may destroy the other object whose
        // name is read here.
        log_->push_back(tag_ + "." + event + "(" + other.GetGameObject().Name() + ")");
        if (action) action(event, other);
    }

    std::vector<std::string>* log_;
    std::string tag_;
};

class PhysicsFixture : public ::testing::Test {
protected:
    // The scene is loaded here so that constructors of derived fixtures can already create objects
    // and step.
    PhysicsFixture() {
        engine.RegisterScene(0, "Test", [](engine::Scene&) {});
        engine.LoadScene(0);
    }
    // Layer collisions are set through static calls and are not part of this fixture's engine, so
    // they are reset here to keep one test's settings from reaching the next.
    ~PhysicsFixture() override { engine::Physics::ResetLayerCollisions(); }

    engine::Scene& scene() { return *engine.ActiveScene(); }
    engine::PhysicsWorld& world() { return scene().GetSystem<engine::PhysicsWorld>(); }

    void Step(int count = 1) { engine.RunFrames(count, c_Step); }

    std::vector<std::string> TakeLog() {
        auto out = std::move(log);
        // A moved-from vector has no promised content; clearing it makes sure the next TakeLog
        // returns only newer calls.
        log.clear();
        return out;
    }

    // Returns null for None, which leaves the object without a Rigidbody. Gravity is off unless
    // asked for, so bodies stay where a test puts them.
    static engine::Rigidbody* AddBody(engine::GameObject& object, BodyKind kind, bool gravity = false) {
        if (kind == BodyKind::None) return nullptr;
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetKinematic(kind == BodyKind::Kinematic);
        body.SetUseGravity(gravity);
        return &body;
    }

    engine::GameObject& Sphere(const std::string& name, vec3 position, float radius, bool trigger,
                               BodyKind body = BodyKind::None, bool spy = true) {
        auto& object = scene().CreateObject(name);
        // Placed before the collider is added, so that the collider joins the world at this
        // position and queries find it there without a step.
        object.GetTransform().SetPosition(position);
        AddBody(object, body);
        object.AddComponent<engine::SphereCollider>(radius).SetTrigger(trigger);
        if (spy) object.AddComponent<ContactSpy>(log, name);
        return object;
    }

    // Takes full edge lengths: a height of 1 centred at -0.5 puts the top at 0.
    engine::GameObject& Box(const std::string& name, vec3 position, vec3 size, bool trigger = false,
                            BodyKind body = BodyKind::None, bool spy = true) {
        auto& object = scene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        AddBody(object, body);
        object.AddComponent<engine::BoxCollider>(size).SetTrigger(trigger);
        if (spy) object.AddComponent<ContactSpy>(log, name);
        return object;
    }

    // Only for objects made with spy on, since the result of GetComponent is dereferenced as it
    // is.
    static ContactSpy& SpyOf(engine::GameObject& object) { return *object.GetComponent<ContactSpy>(); }

    // Shares its name with the namespace. That works because a name before :: is looked up among
    // namespaces and types only.
    engine::Engine engine;
    std::vector<std::string> log;
};

using Calls = std::vector<std::string>;

}  // namespace physicstest
