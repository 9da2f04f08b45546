// One frame of the game scene with a full field: monsters of the first stage's kinds chasing the
// firefighter (steered by the autopilot, and unhurt so the run goes on) with the patches they
// leave on the floor, their scorch marks, shots and effects. The first argument is the number of
// monsters kept on the field (the game caps it at 200; 400 and 800 show how the frame scales),
// the second adds that many more burning patches around the firefighter, kept at that number, for
// a floor on fire. The firefighter carries no weapon, except in FrameAtCapWithHose, where the hose
// at its top level fires into the crowd, and in FrameAtCapWithEveryWeapon, where all six water
// weapons at their top levels do (the firefighter healed each frame, outside the measure, so the
// shield bursts and recharges without ending the run). Reports the time per frame, the heap
// allocations made inside the frame and what the frame held; after the runs, a table of the cost
// per monster and per patch, and the frames with the hose and with every weapon beside the frame
// without any.
//
// With DOUSE_ALLOC_STACKS=<file> set, the allocations made inside the measured frames are also
// counted by call stack, and each case appends its commonest stacks to that file; build the
// "profile" preset and name the frames with bench/read_alloc_stacks.py (see bench/HeapCounter.h).
//
// Under `valgrind --tool=callgrind --collect-atstart=no`, only the measured frames are counted
// (see bench/InstructionCount.h); DOUSE_BENCH_FRAMES=<n> shortens the measure to n frames.
//
// The machine is shared, and one case's frame swings by half between runs as other work comes
// and goes. For the scaling tables, run every case several times in shuffled order:
//   bench_FrameAtCapBench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// Each round builds its field afresh; the tables take each case's quickest round (what the frame
// costs when nothing else gets in the way) and show its slowest beside it, once by the wall clock
// and once by the CPU time of the thread that runs the frame (which leaves out the time the
// thread waited for a core, though not the caches other work took).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench/HeapCounter.h"
#include "bench/InstructionCount.h"
#include "content/Autopilot.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/presentation/ParticleSystem.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/collectable/CollectableCoin.h"
#include "game/data/SpawnData.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/player/PlayerLife.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/Player.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/weapons/WeaponWaterHose.h"

namespace {

constexpr float c_Frame = 1.0f / 60;
constexpr int c_CapMonsters = game::SpawnController::c_MaxEnemys;
// Before the measured frames the field spreads out and covers the floor, and the pools fill to
// what it needs (in play, the earlier waves did that): at least c_SettleFrames, then on until
// c_QuietFrames frames in a row made no allocation, or c_MaxSettleFrames have gone by.
constexpr int c_SettleFrames = 240;
constexpr int c_QuietFrames = 300;
constexpr int c_MaxSettleFrames = 3600;
constexpr int c_CoinSweepInterval = 30;
constexpr int c_MeasuredFrames = 600;
// DOUSE_BENCH_FRAMES=<n> measures n frames per case instead (a short run under callgrind).
int MeasuredFrames() {
    if (const char* frames = std::getenv("DOUSE_BENCH_FRAMES"); frames && std::atoi(frames) > 0) return std::atoi(frames);
    return c_MeasuredFrames;
}
constexpr int c_CensusInterval = 60;  // frames between two counts of what the scene holds

// The mix of a late first-stage field at the cap.
struct Share {
    const char* kind;
    int count;
};
constexpr Share c_Mix[] = {{"Firespire", 110}, {"Firespire_Fast", 30}, {"Firespire_Brute", 12}, {"Flamering", 10},
                           {"Sparky", 12},     {"Ember", 20},          {"FirePillar", 6}};

// How many of each kind make a field of `monsters`, in the proportions of the mix.
std::vector<int> MixFor(int monsters) {
    std::vector<int> counts;
    int placed = 0;
    for (const Share& share : c_Mix) {
        counts.push_back(share.count * monsters / c_CapMonsters);
        placed += counts.back();
    }
    counts[0] += monsters - placed;  // what rounding left goes to the commonest kind
    return counts;
}

std::filesystem::path DataDirectory() {
    if (const char* dir = std::getenv("DOUSE_DATA_DIR"); dir && *dir) return dir;
    return DOUSE_ASSETS_DIR;
}

// What the firefighter carries.
enum class Arms { None, Hose, EveryWeapon };

class CapScene {
public:
    CapScene(int monsters, int extraPatches, Arms arms = Arms::None) : mix_(MixFor(monsters)), extraPatches_(extraPatches) {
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
        life->ChangeTakeDamageDelegate([](float) {});

        autopilot_ = std::make_shared<content::Autopilot>(scene);
        auto autopilot = autopilot_;
        engine_->GetInput().SetProvider([autopilot](engine::InputFeed& feed) { autopilot->Write(feed); });

        engine_->RunFrame(c_Frame);
        controller->StartGame();  // which grants the hose its first level
        life_ = life;
        if (arms == Arms::EveryWeapon)
            ArmEveryWeapon(scene);
        else
            ArmHose(scene, arms == Arms::Hose);
        for (const Share& share : c_Mix) templates_.push_back(engine_->GetResources().Load<game::EnemyBase>(share.kind));
        trail_ = engine_->GetResources().Load<game::EnemyBase>("Firespire_Trail");
        int quiet = 0;
        while (settleFrames_ < c_SettleFrames || (quiet < c_QuietFrames && settleFrames_ < c_MaxSettleFrames)) {
            TopUp();
            const bench::HeapCount before = bench::HeapCountNow();
            engine_->RunFrame(c_Frame);
            quiet = (bench::HeapCountNow() - before).allocations == 0 ? quiet + 1 : 0;
            ++settleFrames_;
        }
    }

    int SettleFrames() const { return settleFrames_; }

    ~CapScene() {
        engine_.reset();
        game::ObjectPoolingSystem::Clear();
        engine::Physics::ResetLayerCollisions();
    }

    const std::string& Error() const { return error_; }
    // The firefighter died during the measure (the frame then lacks the weapons it should have).
    bool PlayerDied() const { return life_.Get() && life_->IsDead(); }

    // The hose at its top level, or taken off the firefighter.
    static void ArmHose(engine::Scene& scene, bool withHose) {
        for (auto* hose : scene.FindComponents<game::WeaponWaterHose>(true)) {
            if (!withHose) {
                scene.Destroy(&hose->GetGameObject());
                continue;
            }
            while (!hose->m_WeaponUpgrade->IsAtMaxLevel()) hose->m_WeaponUpgrade->Upgrade();
        }
    }

    // Every water weapon at its top level.
    static void ArmEveryWeapon(engine::Scene& scene) {
        auto* upgrades = scene.GetContainer().TryResolve<game::UpgradeController>();
        if (!upgrades) return;
        for (game::UpgradeDataBase* weapon : upgrades->WeaponUpgrades())
            while (weapon && !weapon->IsAtMaxLevel()) weapon->Upgrade();
    }

    // Monsters that died or burnt out are placed again, so every frame holds the full field; the
    // firefighter's blows (those the shield lets through) are healed; the coins the monsters
    // dropped are picked up twice a second, as the firefighter sweeping the field would (left on
    // the floor, they would pile up by the thousand, which play never sees).
    void TopUp() {
        if (game::PlayerLife* life = life_.Get()) life->SetLife(life->MaxLife());
        if (engine_->FrameCount() % c_CoinSweepInterval == 0)
            for (auto* coin : engine_->ActiveScene()->FindComponents<game::CollectableCoin>())
                if (!coin->IsCollecting()) coin->Collect();
        std::vector<int> have(std::size(c_Mix), 0);
        int patches = 0;
        for (const auto& ref : spawner_->EnemiesInGame()) {
            game::EnemyBase* enemy = ref.Get();
            if (!enemy) continue;
            const int kind = KindOf(*enemy);
            if (kind == c_Patch) {
                ++patches;
            } else if (kind != c_Other) {
                ++have[static_cast<size_t>(kind)];
            }
        }
        engine::Random random(static_cast<uint64_t>(engine_->FrameCount()) + 11);
        const engine::vec3 centre = Player()->GetTransform().Position();
        for (int n = patches; n < extraPatches_; ++n) {
            const engine::vec2 d = random.InsideUnitCircle() * 18.0f;
            spawner_->SpawnEnemy(trail_, centre + engine::vec3(d.x, 0.0f, d.y), true);
        }
        for (size_t i = 0; i < std::size(c_Mix); ++i)
            for (int n = have[i]; n < mix_[i]; ++n) {
                const engine::vec2 d = random.InsideUnitCircle() * 14.0f;
                spawner_->SpawnEnemy(templates_[i], centre + engine::vec3(d.x, 0.0f, d.y), true);
            }
    }

    game::Player* Player() { return engine_->ActiveScene()->GetContainer().TryResolve<game::Player>(); }
    engine::Engine& Engine() { return *engine_; }
    game::SpawnController& Spawner() { return *spawner_; }

private:
    static constexpr int c_Patch = -1;
    static constexpr int c_Other = -2;

    // The kind of a placed enemy: its place in the mix, or a patch. Pooled objects come back for
    // the template they were made from, so the answer is kept per object.
    int KindOf(game::EnemyBase& enemy) {
        auto [it, added] = kinds_.try_emplace(&enemy.GetGameObject(), c_Other);
        if (!added) return it->second;
        if (dynamic_cast<game::EnemyFireTrail*>(&enemy)) {
            it->second = c_Patch;
        } else {
            for (size_t i = 0; i < std::size(c_Mix); ++i)
                if (enemy.GetGameObject().Name() == c_Mix[i].kind) it->second = static_cast<int>(i);
        }
        return it->second;
    }

    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<content::Autopilot> autopilot_;
    game::SpawnController* spawner_ = nullptr;
    std::vector<game::EnemyBase*> templates_;
    game::EnemyBase* trail_ = nullptr;
    std::vector<int> mix_;
    std::unordered_map<const engine::GameObject*, int> kinds_;
    int extraPatches_ = 0;
    int settleFrames_ = 0;
    std::string error_;
    engine::Ref<game::PlayerLife> life_;
};

// What one count of the scene saw, summed over the counts.
struct Census {
    double monsters = 0, patches = 0, marks = 0, colliders = 0, particles = 0, samples = 0;

    void Take(CapScene& cap) {
        for (const auto& ref : cap.Spawner().EnemiesInGame())
            if (game::EnemyBase* enemy = ref.Get()) (dynamic_cast<game::EnemyFireTrail*>(enemy) ? patches : monsters) += 1;
        engine::Scene& scene = *cap.Engine().ActiveScene();
        marks += static_cast<double>(scene.FindComponents<game::EffectFloorBurned>().size());
        for (auto* system : scene.FindComponents<engine::ParticleSystem>()) particles += system->ParticleCount();
        colliders += static_cast<double>(scene.GetSystem<engine::PhysicsWorld>().ColliderCount());
        samples += 1;
    }
    double Mean(double total) const { return samples > 0 ? total / samples : 0.0; }
};

// The frame of each case, for the table printed after the runs.
struct CaseResult {
    double frameMicroseconds = 0;
    double cpuMicroseconds = 0;  // of this thread: what the frame cost it, not counting time others had the core
    double monsters = 0;
    double patches = 0;
    double allocations = 0;
    double neighbours = 0, touching = 0, events = 0;  // per monster and physics step
};
// Every round of a case, quickest first once the runs are over.
using CaseRounds = std::map<std::pair<int, int>, std::vector<CaseResult>>;
CaseRounds& Results() {
    static CaseRounds results;
    return results;
}
CaseRounds& HoseResults() {
    static CaseRounds results;
    return results;
}
CaseRounds& EveryWeaponResults() {
    static CaseRounds results;
    return results;
}
// A round's figure that the tables compare: its frame by the wall clock or by this thread's CPU time.
using Measure = double CaseResult::*;
void SortRounds(CaseRounds& rounds, Measure measure) {
    for (auto& [key, results] : rounds)
        std::sort(results.begin(), results.end(),
                  [measure](const CaseResult& a, const CaseResult& b) { return a.*measure < b.*measure; });
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void MeasureFrames(benchmark::State& state, Arms arms) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const int monsters = static_cast<int>(state.range(0));
    const int extraPatches = static_cast<int>(state.range(1));
    CapScene cap(monsters, extraPatches, arms);
    if (!cap.Error().empty()) {
        state.SkipWithError(cap.Error().c_str());
        return;
    }
    const char* stackFile = std::getenv("DOUSE_ALLOC_STACKS");
    Census census;
    bench::HeapCount allocated;
    double seconds = 0, cpuSeconds = 0;
    int frames = 0;
    engine::PhysicsWorld& world = cap.Engine().ActiveScene()->GetSystem<engine::PhysicsWorld>();
    world.ResetCounts();
    for (auto _ : state) {
        cap.TopUp();
        const bench::HeapCount before = bench::HeapCountNow();
        if (stackFile) bench::StartStackCensus();
        const double cpuStart = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        bench::StartInstructionCount();
        cap.Engine().RunFrame(c_Frame);
        bench::StopInstructionCount();
        const auto end = std::chrono::steady_clock::now();
        cpuSeconds += ThreadSeconds() - cpuStart;
        if (stackFile) bench::StopStackCensus();
        const bench::HeapCount made = bench::HeapCountNow() - before;
        allocated.allocations += made.allocations;
        allocated.bytes += made.bytes;
        const double frameSeconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(frameSeconds);
        seconds += frameSeconds;
        if (++frames % c_CensusInterval == 0) census.Take(cap);
    }
    if (census.samples == 0) census.Take(cap);
    if (stackFile) {
        const std::string heading = std::string(arms == Arms::EveryWeapon ? "FrameAtCapWithEveryWeapon"
                                                : arms == Arms::Hose       ? "FrameAtCapWithHose"
                                                                           : "FrameAtCap") + " monsters:" +
                                    std::to_string(monsters) + " extra_patches:" + std::to_string(extraPatches);
        bench::WriteStackCensus(stackFile, heading.c_str(), 200);
        bench::ClearStackCensus();
    }
    const double perFrame = 1.0 / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated.allocations) * perFrame;
    state.counters["bytes_per_frame"] = static_cast<double>(allocated.bytes) * perFrame;
    state.counters["monsters"] = census.Mean(census.monsters);
    state.counters["patches"] = census.Mean(census.patches);
    state.counters["scorch_marks"] = census.Mean(census.marks);
    state.counters["particles"] = census.Mean(census.particles);
    state.counters["colliders"] = census.Mean(census.colliders);
    state.counters["player_dead"] = cap.PlayerDied() ? 1 : 0;
    state.counters["settle_frames"] = cap.SettleFrames();
    // what the physics steps did, per step and per monster on the field
    const engine::PhysicsWorld::StepCounts& counts = world.Counts();
    const double perMonsterStep = counts.steps > 0 && census.Mean(census.monsters) > 0
                                      ? 1.0 / (static_cast<double>(counts.steps) * census.Mean(census.monsters))
                                      : 0.0;
    state.counters["neighbours_per_monster"] = static_cast<double>(counts.neighbours) * perMonsterStep;
    state.counters["pair_tests_per_monster"] = static_cast<double>(counts.pairTests) * perMonsterStep;
    state.counters["touching_per_monster"] = static_cast<double>(counts.touching) * perMonsterStep;
    state.counters["contacts_per_monster"] = static_cast<double>(counts.contacts) * perMonsterStep;
    state.counters["events_per_monster"] = static_cast<double>(counts.events) * perMonsterStep;
    state.counters["solver_iterations"] =
        counts.steps > 0 ? static_cast<double>(counts.iterations) / static_cast<double>(counts.steps) : 0.0;
    const double frameMicroseconds = seconds * 1e6 * perFrame;
    state.counters["cpu_us_per_frame"] = cpuSeconds * 1e6 * perFrame;
    auto& results = arms == Arms::EveryWeapon ? EveryWeaponResults() : arms == Arms::Hose ? HoseResults() : Results();
    results[{monsters, extraPatches}].push_back({
        frameMicroseconds,
        cpuSeconds * 1e6 * perFrame,
        census.Mean(census.monsters),
        census.Mean(census.patches),
        static_cast<double>(allocated.allocations) * perFrame,
        state.counters["neighbours_per_monster"],
        state.counters["touching_per_monster"],
        state.counters["events_per_monster"]});
}

void FrameAtCap(benchmark::State& state) { MeasureFrames(state, Arms::None); }
void FrameAtCapWithHose(benchmark::State& state) { MeasureFrames(state, Arms::Hose); }
void FrameAtCapWithEveryWeapon(benchmark::State& state) { MeasureFrames(state, Arms::EveryWeapon); }

BENCHMARK(FrameAtCap)
    ->ArgNames({"monsters", "extra_patches"})
    ->Args({c_CapMonsters, 0})
    ->Args({c_CapMonsters, 1000})
    ->Args({c_CapMonsters, 4000})
    ->Args({2 * c_CapMonsters, 0})
    ->Args({4 * c_CapMonsters, 0})
    ->Iterations(MeasuredFrames())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(FrameAtCapWithHose)
    ->ArgNames({"monsters", "extra_patches"})
    ->Args({c_CapMonsters, 0})
    ->Iterations(MeasuredFrames())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(FrameAtCapWithEveryWeapon)
    ->ArgNames({"monsters", "extra_patches"})
    ->Args({c_CapMonsters, 0})
    ->Iterations(MeasuredFrames())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// After SortRounds: the quickest round of a case (null if it did not run), and its slowest.
const CaseResult* Best(const CaseRounds& rounds, int monsters, int patches) {
    auto it = rounds.find({monsters, patches});
    return it == rounds.end() || it->second.empty() || it->second.front().monsters <= 0 ? nullptr : &it->second.front();
}
const CaseResult* Slowest(const CaseRounds& rounds, int monsters, int patches) {
    auto it = rounds.find({monsters, patches});
    return it == rounds.end() || it->second.empty() ? nullptr : &it->second.back();
}
size_t RoundCount(const CaseRounds& rounds) {
    size_t count = 0;
    for (const auto& [key, results] : rounds) count = count == 0 ? results.size() : std::min(count, results.size());
    return count;
}

// The frames with the hose, and with every weapon, at their top levels beside the frame without
// any, at the same field.
void PrintHose(Measure measure) {
    std::printf("\nThe weapons at their top levels firing into the crowd (%d monsters kept on the field)\n", c_CapMonsters);
    std::printf("%10s %12s %10s %10s %16s\n", "weapons", "frame_us", "monsters", "patches", "allocs_per_frame");
    for (const auto& [name, results] : {std::pair{"none", &Results()}, std::pair{"hose", &HoseResults()},
                                        std::pair{"all_six", &EveryWeaponResults()}}) {
        const CaseResult* r = Best(*results, c_CapMonsters, 0);
        if (!r) continue;
        std::printf("%10s %12.1f %10.0f %10.0f %16.1f\n", name, r->*measure, r->monsters, r->patches, r->allocations);
    }
}

// The cost per monster (the frame over the monsters in it, with their own patches and marks)
// along the monster cases, and the cost per patch (what the extra patches add to the frame at
// the cap, over their number) along the patch cases, each with its growth from the smallest case
// to the largest. Each from the case's quickest round by `measure`; the slowest round's frame
// beside it shows how much the machine's other work moved the figures.
void PrintScaling(Measure measure, const char* what) {
    const CaseRounds& results = Results();
    const size_t rounds = RoundCount(results);
    std::printf("\n==== By %s: each case's quickest of %zu round%s (frame_us); slowest_us: its slowest round\n", what,
                rounds, rounds == 1 ? "" : "s");
    std::printf("\nCost per monster (frame / monsters, no extra patches)\n");
    std::printf("%10s %10s %12s %12s %14s %16s %11s %9s %7s\n", "monsters", "patches", "frame_us", "slowest_us",
                "us_per_monster", "allocs_per_frame", "neighbours", "touching", "events");
    double first = 0, last = 0;
    for (int monsters : {c_CapMonsters, 2 * c_CapMonsters, 4 * c_CapMonsters}) {
        const CaseResult* r = Best(results, monsters, 0);
        if (!r) continue;
        const double cost = r->*measure / r->monsters;
        if (first == 0) first = cost;
        last = cost;
        std::printf("%10.0f %10.0f %12.1f %12.1f %14.3f %16.1f %11.2f %9.2f %7.3f\n", r->monsters, r->patches,
                    r->*measure, Slowest(results, monsters, 0)->*measure, cost, r->allocations, r->neighbours,
                    r->touching, r->events);
    }
    if (first > 0) std::printf("growth from the fewest to the most monsters: %.2fx\n", last / first);
    std::printf("(neighbours, touching and events: per monster and physics step)\n");

    const CaseResult* base = Best(results, c_CapMonsters, 0);
    if (!base) return;
    std::printf("\nCost per patch ((frame - frame without extra patches) / added patches, %d monsters)\n",
                c_CapMonsters);
    std::printf("%10s %12s %12s %14s %16s\n", "patches", "frame_us", "slowest_us", "us_per_patch", "allocs_per_frame");
    first = last = 0;
    for (int extra : {1000, 4000}) {
        const CaseResult* r = Best(results, c_CapMonsters, extra);
        if (!r || r->patches <= base->patches) continue;
        const double cost = (r->*measure - base->*measure) / (r->patches - base->patches);
        if (first == 0) first = cost;
        last = cost;
        std::printf("%10.0f %12.1f %12.1f %14.3f %16.1f\n", r->patches, r->*measure,
                    Slowest(results, c_CapMonsters, extra)->*measure, cost, r->allocations);
    }
    if (first > 0) std::printf("growth from the fewest to the most patches: %.2fx\n", last / first);
    PrintHose(measure);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [measure, what] : {std::pair{&CaseResult::frameMicroseconds, "the wall clock"},
                                        std::pair{&CaseResult::cpuMicroseconds, "this thread's CPU time"}}) {
        for (CaseRounds* rounds : {&Results(), &HoseResults(), &EveryWeaponResults()}) SortRounds(*rounds, measure);
        PrintScaling(measure, what);
    }
    benchmark::Shutdown();
    return 0;
}
