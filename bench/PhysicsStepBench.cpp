// One physics step of a busy stage: 200 runners (dynamic solid spheres) crossing a 60 x 60
// ground among N resting trigger spheres (fire patches and pick-ups: half without a body, half
// kinematic). Reports the time per collider per step, which should stay about flat as N grows.
// PhysicsStep uses the game's layer set-up, where patches meet neither each other nor the floor;
// PhysicsStepPatchesMeetEverything lets every layer meet, so the resting kinematic patches keep
// tens of thousands of pairs among themselves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int c_Runners = 200;
constexpr float c_HalfStage = 30.0f;
constexpr float c_RunSpeed = 3.0f;
constexpr float c_Step = 0.02f;
// Patches neither meet each other nor the floor, as the game's layer set-up has it.
constexpr int c_GroundLayer = 8;
constexpr int c_PatchLayer = 10;

struct Runner {
    engine::Rigidbody* body;
    engine::Transform* transform;
    engine::vec3 direction;
};

void RunStage(benchmark::State& state, bool patchesMeetEverything) {
    const int patches = static_cast<int>(state.range(0));
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Physics::ResetLayerCollisions();
    if (!patchesMeetEverything) {
        engine::Physics::SetLayerCollision(c_PatchLayer, c_PatchLayer, false);
        engine::Physics::SetLayerCollision(c_PatchLayer, c_GroundLayer, false);
    }

    engine::Engine engine;
    engine.RegisterScene(0, "Bench", [](engine::Scene&) {});
    engine.LoadScene(0);
    engine::Scene& scene = *engine.ActiveScene();
    engine::PhysicsWorld& world = scene.GetSystem<engine::PhysicsWorld>();
    engine::Random random(42);

    auto& ground = scene.CreateObject("Ground");
    ground.SetLayer(c_GroundLayer);
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>(engine::vec3(2 * c_HalfStage, 1, 2 * c_HalfStage));

    for (int i = 0; i < patches; ++i) {
        auto& patch = scene.CreateObject("Patch");
        patch.SetLayer(c_PatchLayer);
        patch.GetTransform().SetPosition(
            {random.Range(-c_HalfStage, c_HalfStage), 0.3f, random.Range(-c_HalfStage, c_HalfStage)});
        if (i % 2 == 1) patch.AddComponent<engine::Rigidbody>().SetKinematic(true);
        patch.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
    }

    std::vector<Runner> runners;
    for (int i = 0; i < c_Runners; ++i) {
        auto& runner = scene.CreateObject("Runner");
        runner.GetTransform().SetPosition(
            {random.Range(-c_HalfStage + 1, c_HalfStage - 1), 0.5f, random.Range(-c_HalfStage + 1, c_HalfStage - 1)});
        auto& body = runner.AddComponent<engine::Rigidbody>();
        runner.AddComponent<engine::SphereCollider>(0.5f);
        engine::vec2 d = random.InsideUnitCircle();
        engine::vec3 direction = glm::length(d) > 1e-3f ? glm::normalize(engine::vec3(d.x, 0, d.y))
                                                        : engine::vec3(1, 0, 0);
        runners.push_back({&body, &runner.GetTransform(), direction});
    }

    // what the movement code does each step: run along the heading, turn back at the edge
    auto drive = [&] {
        for (Runner& r : runners) {
            engine::vec3 p = r.transform->Position();
            if (std::abs(p.x) > c_HalfStage - 2) r.direction.x = p.x > 0 ? -std::abs(r.direction.x) : std::abs(r.direction.x);
            if (std::abs(p.z) > c_HalfStage - 2) r.direction.z = p.z > 0 ? -std::abs(r.direction.z) : std::abs(r.direction.z);
            engine::vec3 v = r.body->Velocity();
            r.body->SetVelocity({r.direction.x * c_RunSpeed, v.y, r.direction.z * c_RunSpeed});
        }
    };
    for (int i = 0; i < 50; ++i) {  // land and settle
        drive();
        world.FixedStep(c_Step);
    }

    double stepNanoseconds = 0.0;
    for (auto _ : state) {
        drive();
        auto start = std::chrono::steady_clock::now();
        world.FixedStep(c_Step);
        auto end = std::chrono::steady_clock::now();
        stepNanoseconds += std::chrono::duration<double, std::nano>(end - start).count();
    }
    const double colliders = static_cast<double>(world.ColliderCount());
    const double steps = static_cast<double>(state.iterations());
    state.counters["colliders"] = colliders;
    state.counters["pairs"] = static_cast<double>(world.PairCount());
    state.counters["ns_per_step"] = stepNanoseconds / steps;
    state.counters["ns_per_collider"] = stepNanoseconds / steps / colliders;
    engine::Physics::ResetLayerCollisions();
}

void PhysicsStep(benchmark::State& state) { RunStage(state, false); }
void PhysicsStepPatchesMeetEverything(benchmark::State& state) { RunStage(state, true); }

BENCHMARK(PhysicsStep)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepPatchesMeetEverything)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
