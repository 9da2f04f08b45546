// One physics step of a busy stage. Each case reports the time per collider per step, which
// should stay about flat as the stage fills, and the heap allocations a step makes (none, once
// the world has grown to its load).
//
// PhysicsStep: 200 runners (dynamic solid spheres) crossing a 60 x 60 ground among N resting
// trigger spheres (fire patches and pick-ups: half without a body, half kinematic), with the
// game's layer set-up, where patches meet neither each other nor the floor.
// PhysicsStepPatchesMeetEverything: the same with every layer meeting every other, so the
// resting kinematic patches keep tens of thousands of pairs among themselves.
// PhysicsStepCrowd: N monsters (dynamic solid spheres without gravity) all running at one
// firefighter in the middle, pressed together in a disc a few units across, over 1000 resting
// patches that only the firefighter meets; its cost per mover (monsters and firefighter) should
// stay about flat as the crowd grows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/HeapCounter.h"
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
constexpr float c_MaxGroundHeight = 1.5f;  // of a monster's centre
constexpr int c_GroundLayer = 8;
constexpr int c_PlayerLayer = 9;
constexpr int c_EnemyLayer = 10;
constexpr int c_PatchLayer = 12;

struct Runner {
    engine::Rigidbody* body;
    engine::Transform* transform;
    engine::vec3 direction;
};

// A scene with a physics world and a ground slab, and the step loop that measures it.
class Stage {
public:
    Stage() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine_.RegisterScene(0, "Bench", [](engine::Scene&) {});
        engine_.LoadScene(0);
        auto& ground = Scene().CreateObject("Ground");
        ground.SetLayer(c_GroundLayer);
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>(engine::vec3(2 * c_HalfStage, 1, 2 * c_HalfStage));
    }
    ~Stage() { engine::Physics::ResetLayerCollisions(); }

    engine::Scene& Scene() { return *engine_.ActiveScene(); }
    engine::PhysicsWorld& World() { return Scene().GetSystem<engine::PhysicsWorld>(); }
    engine::Random& Random() { return random_; }

    // Resting trigger spheres strewn over the ground, half of them kinematic.
    void AddPatches(int count) {
        for (int i = 0; i < count; ++i) {
            auto& patch = Scene().CreateObject("Patch");
            patch.SetLayer(c_PatchLayer);
            patch.GetTransform().SetPosition(
                {random_.Range(-c_HalfStage, c_HalfStage), 0.3f, random_.Range(-c_HalfStage, c_HalfStage)});
            if (i % 2 == 1) patch.AddComponent<engine::Rigidbody>().SetKinematic(true);
            patch.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
        }
    }

    engine::Rigidbody& AddBall(int layer, engine::vec3 position, bool gravity) {
        auto& ball = Scene().CreateObject("Ball");
        ball.SetLayer(layer);
        ball.GetTransform().SetPosition(position);
        auto& body = ball.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(gravity);
        ball.AddComponent<engine::SphereCollider>(0.5f);
        return body;
    }

    // Settles the stage with `drive` before each step, then measures one step per iteration.
    // `movers` (when given) adds the cost per moving collider.
    template <class Drive>
    void Measure(benchmark::State& state, Drive&& drive, int settleSteps, int movers = 0) {
        for (int i = 0; i < settleSteps; ++i) {
            drive();
            World().FixedStep(c_Step);
        }
        double stepNanoseconds = 0.0;
        bench::HeapCount allocated;
        for (auto _ : state) {
            drive();
            const bench::HeapCount before = bench::HeapCountNow();
            const auto start = std::chrono::steady_clock::now();
            World().FixedStep(c_Step);
            const auto end = std::chrono::steady_clock::now();
            const bench::HeapCount made = bench::HeapCountNow() - before;
            allocated.allocations += made.allocations;
            allocated.bytes += made.bytes;
            stepNanoseconds += std::chrono::duration<double, std::nano>(end - start).count();
        }
        const double colliders = static_cast<double>(World().ColliderCount());
        const double steps = static_cast<double>(state.iterations());
        state.counters["colliders"] = colliders;
        state.counters["pairs"] = static_cast<double>(World().PairCount());
        state.counters["ns_per_step"] = stepNanoseconds / steps;
        state.counters["ns_per_collider"] = stepNanoseconds / steps / colliders;
        state.counters["allocs_per_step"] = static_cast<double>(allocated.allocations) / steps;
        if (movers > 0) state.counters["ns_per_mover"] = stepNanoseconds / steps / movers;
    }

private:
    engine::Engine engine_;
    engine::Random random_{42};
};

void RunStage(benchmark::State& state, bool patchesMeetEverything) {
    engine::Physics::ResetLayerCollisions();
    if (!patchesMeetEverything) {
        engine::Physics::SetLayerCollision(c_PatchLayer, c_PatchLayer, false);
        engine::Physics::SetLayerCollision(c_PatchLayer, c_GroundLayer, false);
    }
    Stage stage;
    stage.AddPatches(static_cast<int>(state.range(0)));
    std::vector<Runner> runners;
    for (int i = 0; i < c_Runners; ++i) {
        engine::Random& random = stage.Random();
        const engine::vec3 position{random.Range(-c_HalfStage + 1, c_HalfStage - 1), 0.5f,
                                    random.Range(-c_HalfStage + 1, c_HalfStage - 1)};
        engine::Rigidbody& body = stage.AddBall(0, position, true);
        engine::vec2 d = random.InsideUnitCircle();
        engine::vec3 direction = glm::length(d) > 1e-3f ? glm::normalize(engine::vec3(d.x, 0, d.y))
                                                        : engine::vec3(1, 0, 0);
        runners.push_back({&body, &body.GetTransform(), direction});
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
    stage.Measure(state, drive, 50);  // land and settle
}

void PhysicsStep(benchmark::State& state) { RunStage(state, false); }
void PhysicsStepPatchesMeetEverything(benchmark::State& state) { RunStage(state, true); }

void PhysicsStepCrowd(benchmark::State& state) {
    const int monsters = static_cast<int>(state.range(0));
    engine::Physics::ResetLayerCollisions();
    const int layers[] = {c_GroundLayer, c_PlayerLayer, c_EnemyLayer, c_PatchLayer};
    for (int a : layers)
        for (int b : layers) engine::Physics::SetLayerCollision(a, b, false);
    engine::Physics::SetLayerCollision(c_PlayerLayer, c_GroundLayer, true);
    engine::Physics::SetLayerCollision(c_PlayerLayer, c_EnemyLayer, true);
    engine::Physics::SetLayerCollision(c_PlayerLayer, c_PatchLayer, true);
    engine::Physics::SetLayerCollision(c_EnemyLayer, c_EnemyLayer, true);

    Stage stage;
    stage.AddPatches(1000);
    engine::Rigidbody& player = stage.AddBall(c_PlayerLayer, {0, 0.5f, 0}, true);
    std::vector<engine::Rigidbody*> crowd;
    for (int i = 0; i < monsters; ++i) {
        const engine::vec2 d = stage.Random().InsideUnitCircle() * 14.0f;
        crowd.push_back(&stage.AddBall(c_EnemyLayer, {d.x, 0.5f, d.y}, false));
    }
    // every monster runs at the firefighter, which stands still; one pushed up out of the crowd
    // is set back on the ground, as the game's monsters are
    auto drive = [&] {
        const engine::vec3 target = player.GetTransform().Position();
        for (engine::Rigidbody* body : crowd) {
            engine::Transform& transform = body->GetTransform();
            if (transform.Position().y > c_MaxGroundHeight)
                transform.SetPosition({transform.Position().x, 0.5f, transform.Position().z});
            engine::vec3 to = target - transform.Position();
            to.y = 0.0f;
            const float length = glm::length(to);
            body->SetVelocity(length > 1e-3f ? to * (c_RunSpeed / length) : engine::vec3(0.0f));
        }
        player.SetVelocity({0.0f, player.Velocity().y, 0.0f});
    };
    stage.Measure(state, drive, 400, monsters + 1);  // 8 s: long enough for the crowd to close in
}

BENCHMARK(PhysicsStep)->ArgName("patches")->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepPatchesMeetEverything)
    ->ArgName("patches")
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepCrowd)->ArgName("monsters")->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
