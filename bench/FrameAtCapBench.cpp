// One frame of the game scene at the enemy cap: 200 monsters of the first stage's kinds chasing
// the firefighter (steered by the autopilot, and unhurt so the run goes on) with the patches they
// leave on the floor, their scorch marks, shots and effects. The argument adds that many more
// burning patches around the firefighter, kept at that number, for a floor on fire. Reports the
// time per frame and what the frame held.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Autopilot.h"
#include "content/GameContent.h"
#include "content/RunStarter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/presentation/ParticleSystem.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/data/SpawnData.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/player/PlayerLife.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/Player.h"

namespace {

constexpr float c_Frame = 1.0f / 60;
constexpr int c_Monsters = game::SpawnController::c_MaxEnemys;

// The mix of a late first-stage field.
struct Share {
    const char* kind;
    int count;
};
constexpr Share c_Mix[] = {{"Firespire", 110}, {"Firespire_Fast", 30}, {"Firespire_Brute", 12}, {"Flamering", 10},
                           {"Sparky", 12},     {"Ember", 20},          {"FirePillar", 6}};

// The shipped data files: DOUSE_DATA_DIR when it is set, else the assets folder next to this file.
std::filesystem::path DataDirectory() {
    if (const char* dir = std::getenv("DOUSE_DATA_DIR"); dir && *dir) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

class CapScene {
public:
    explicit CapScene(int extraPatches) : extraPatches_(extraPatches) {
        engine::EngineConfig config;  // no save directory: stored settings stay in memory
        config.seed = 5;
        engine_ = std::make_unique<engine::Engine>(config);
        game::ObjectPoolingSystem::Clear();
        content::ContentInstallResult installed = content::GameContent::Install(*engine_, DataDirectory());
        if (!installed.Ok()) {
            error_ = installed.Message();
            return;
        }
        engine_->LoadScene(content::GameContent::c_GameSceneIndex);
        engine::Scene& scene = *engine_->ActiveScene();
        spawner_ = scene.GetContainer().TryResolve<game::SpawnController>();
        auto* controller = scene.GetContainer().TryResolve<game::GameController>();
        auto* life = scene.GetContainer().TryResolve<game::PlayerLife>();

        // a schedule that never brings a wave of its own: the field is what this bench places
        auto& data = engine_->Assets().Create<game::SpawnData>("BenchSpawnData");
        data.m_EnvironmentTemplateName = "Stage1_Environment";
        game::SpawnInfo forever;
        forever.m_TimeToSpawn = 1e9f;
        data.m_SpawnInfos.push_back(forever);
        spawner_->m_Data = &data;
        for (auto* starter : scene.FindComponents<content::RunStarter>()) starter->SetEnabled(false);
        life->ChangeTakeDamageDelegate([](float) {});

        autopilot_ = std::make_shared<content::Autopilot>(scene);
        auto autopilot = autopilot_;
        engine_->GetInput().SetProvider([autopilot](engine::InputFeed& feed) { autopilot->Write(feed); });

        engine_->RunFrame(c_Frame);
        controller->StartGame();
        for (const Share& share : c_Mix) templates_.push_back(engine_->GetResources().Load<game::EnemyBase>(share.kind));
        trail_ = engine_->GetResources().Load<game::EnemyBase>("Firespire_Trail");
        TopUp();
        // let the field spread out and cover the floor with patches and marks
        for (int i = 0; i < 240; ++i) Step();
    }

    ~CapScene() {
        engine_.reset();
        game::ObjectPoolingSystem::Clear();
        engine::Physics::ResetLayerCollisions();
    }

    const std::string& Error() const { return error_; }

    // Monsters that died or burnt out are placed again, so every frame holds the full field.
    void TopUp() {
        std::vector<int> have(std::size(c_Mix), 0);
        for (const auto& ref : spawner_->EnemiesInGame()) {
            game::EnemyBase* enemy = ref.Get();
            if (!enemy || dynamic_cast<game::EnemyFireTrail*>(enemy)) continue;
            for (size_t i = 0; i < std::size(c_Mix); ++i)
                if (enemy->GetGameObject().Name() == c_Mix[i].kind) ++have[i];
        }
        engine::Random random(static_cast<uint64_t>(engine_->FrameCount()) + 11);
        const engine::vec3 centre = Player()->GetTransform().Position();
        int patches = 0;
        for (const auto& ref : spawner_->EnemiesInGame()) patches += dynamic_cast<game::EnemyFireTrail*>(ref.Get()) != nullptr;
        for (int n = patches; n < extraPatches_; ++n) {
            const engine::vec2 d = random.InsideUnitCircle() * 18.0f;
            spawner_->SpawnEnemy(trail_, centre + engine::vec3(d.x, 0.0f, d.y), true);
        }
        for (size_t i = 0; i < std::size(c_Mix); ++i)
            for (int n = have[i]; n < c_Mix[i].count; ++n) {
                const engine::vec2 d = random.InsideUnitCircle() * 14.0f;
                spawner_->SpawnEnemy(templates_[i], centre + engine::vec3(d.x, 0.0f, d.y), true);
            }
    }

    void Step() {
        TopUp();
        engine_->RunFrame(c_Frame);
    }

    game::Player* Player() { return engine_->ActiveScene()->GetContainer().TryResolve<game::Player>(); }
    engine::Engine& Engine() { return *engine_; }
    game::SpawnController& Spawner() { return *spawner_; }

private:
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<content::Autopilot> autopilot_;
    game::SpawnController* spawner_ = nullptr;
    std::vector<game::EnemyBase*> templates_;
    game::EnemyBase* trail_ = nullptr;
    int extraPatches_ = 0;
    std::string error_;
};

void FrameAtCap(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    CapScene cap(static_cast<int>(state.range(0)));
    if (!cap.Error().empty()) {
        state.SkipWithError(cap.Error().c_str());
        return;
    }
    double monsters = 0, patches = 0, marks = 0, colliders = 0, particles = 0, samples = 0;
    for (auto _ : state) {
        cap.TopUp();
        const auto start = std::chrono::steady_clock::now();
        cap.Engine().RunFrame(c_Frame);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());

        if (state.iterations() % 120 == 0) {
            for (const auto& ref : cap.Spawner().EnemiesInGame())
                (dynamic_cast<game::EnemyFireTrail*>(ref.Get()) ? patches : monsters) += 1;
            engine::Scene& scene = *cap.Engine().ActiveScene();
            marks += static_cast<double>(scene.FindComponents<game::EffectFloorBurned>().size());
            for (auto* system : scene.FindComponents<engine::ParticleSystem>()) particles += system->ParticleCount();
            colliders += static_cast<double>(scene.GetSystem<engine::PhysicsWorld>().ColliderCount());
            samples += 1;
        }
    }
    if (samples > 0) {
        state.counters["monsters"] = monsters / samples;
        state.counters["patches"] = patches / samples;
        state.counters["scorch_marks"] = marks / samples;
        state.counters["particles"] = particles / samples;
        state.counters["colliders"] = colliders / samples;
    }
}

BENCHMARK(FrameAtCap)->Arg(0)->Arg(1000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
