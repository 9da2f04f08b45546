#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/presentation/ParticleStore.h"
#include "engine/presentation/ParticleSystem.h"
#include "tests/support/CaseName.h"

using namespace engine;

// Systems of one scene share the scene's ParticleStore. Whatever the others do (grow past their
// room, die out and refill, get destroyed, go back to a pool and come out again), each system must
// show exactly its own particles, in birth order, where and as old as they would be alone.

namespace {

constexpr float c_Frame = 1.0f / 60.0f;
constexpr int c_Systems = 4;

enum class Act { Emit, Clear, Destroy, Deactivate, Activate };

// What the test does to one system between two frames.
struct Step {
    int afterFrame;
    int system;
    Act act;
    int count = 0;       // Emit: how many
    int lifeFrames = 0;  // Emit: they live through this many frames and die at the next
};

struct StoreCase {
    std::string name;
    std::vector<Step> steps;
    int frames = 40;
};

const StoreCase c_Cases[] = {
    {"SystemsFillSideBySide",
     {{0, 0, Act::Emit, 3, 30}, {0, 1, Act::Emit, 2, 30}, {0, 2, Act::Emit, 4, 30}, {0, 3, Act::Emit, 1, 30}}},
    // room for its first birth only: each later birth moves the block to a larger one at the end
    {"OneGrowsPastItsRoomWhileTheOthersLive",
     {{0, 0, Act::Emit, 1, 30}, {0, 1, Act::Emit, 2, 30}, {0, 2, Act::Emit, 2, 30}, {2, 1, Act::Emit, 3, 30},
      {3, 1, Act::Emit, 8, 30}, {5, 0, Act::Emit, 2, 10}, {9, 1, Act::Emit, 20, 5}}},
    {"OneDiesOutAndRefillsWhileTheOthersLive",
     {{0, 0, Act::Emit, 3, 35}, {0, 1, Act::Emit, 3, 4}, {0, 2, Act::Emit, 3, 35}, {0, 3, Act::Emit, 2, 6},
      {10, 1, Act::Emit, 5, 20}, {12, 3, Act::Emit, 1, 3}, {20, 3, Act::Emit, 2, 10}}},
    // every block given back, then taken again
    {"AllDieOutAndFillAgain",
     {{0, 0, Act::Emit, 2, 3}, {0, 1, Act::Emit, 2, 5}, {0, 2, Act::Emit, 2, 2}, {10, 2, Act::Emit, 3, 20},
      {10, 0, Act::Emit, 1, 20}, {11, 3, Act::Emit, 4, 20}}},
    {"OneIsClearedWhileTheOthersLive",
     {{0, 0, Act::Emit, 3, 30}, {0, 1, Act::Emit, 3, 30}, {0, 2, Act::Emit, 3, 30}, {4, 1, Act::Clear},
      {6, 1, Act::Emit, 2, 30}, {7, 0, Act::Clear}}},
    {"OneIsDestroyedWhileTheOthersLive",
     {{0, 0, Act::Emit, 3, 30}, {0, 1, Act::Emit, 3, 30}, {0, 2, Act::Emit, 3, 30}, {0, 3, Act::Emit, 3, 30},
      {5, 1, Act::Destroy}, {8, 2, Act::Emit, 4, 30}, {8, 0, Act::Destroy}, {12, 3, Act::Emit, 6, 30}}},
    // deactivated: back in its pool, its particles gone; out again, it emits anew
    {"OneIsPooledAndReused",
     {{0, 0, Act::Emit, 3, 30}, {0, 1, Act::Emit, 3, 30}, {0, 2, Act::Emit, 3, 30}, {5, 1, Act::Deactivate},
      {9, 1, Act::Activate}, {9, 1, Act::Emit, 4, 30}, {10, 2, Act::Deactivate}, {15, 2, Act::Activate},
      {20, 2, Act::Emit, 2, 10}}},
};

void PrintTo(const StoreCase& storeCase, std::ostream* out) { *out << storeCase.name; }

// What the test expects of one particle: born after `frame`, told apart by its size.
struct Born {
    int frame;
    float size;
    int lifeFrames;
};

class ParticleStoreSharing : public ::testing::TestWithParam<StoreCase> {
protected:
    void SetUp() override {
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
        for (int i = 0; i < c_Systems; ++i) {
            GameObject& object = engine.ActiveScene()->CreateObject("Emitter" + std::to_string(i));
            objects.push_back(&object);
            systems.push_back(&Quiet(object.AddComponent<ParticleSystem>()));
        }
    }
    // Emits only when told to, from the object's place straight ahead at one unit a second.
    static ParticleSystem& Quiet(ParticleSystem& ps) {
        ps.SetPlayOnAwake(false);
        ps.Stop(false);
        ps.SetEmissionRate(0.0f);
        ps.SetShape(ParticleSystem::Shape::Point);
        ps.SetSpace(ParticleSystem::SimulationSpace::World);
        ps.SetStartSpeed(1.0f);
        return ps;
    }
    void Do(const Step& step, int& births) {
        std::vector<Born>& born = expected[step.system];
        ParticleSystem& ps = *systems[step.system];
        switch (step.act) {
            case Act::Emit:
                // a lifetime half a frame past the last frame it lives through
                ps.SetStartLifetime((static_cast<float>(step.lifeFrames) + 0.5f) * c_Frame);
                for (int i = 0; i < step.count; ++i) {
                    const float size = static_cast<float>(step.system * 1000 + ++births);
                    ps.SetStartSize(size);
                    ps.Emit(1);
                    born.push_back({step.afterFrame, size, step.lifeFrames});
                }
                break;
            case Act::Clear:
                ps.Clear(false);
                born.clear();
                break;
            case Act::Destroy:
                engine.ActiveScene()->Destroy(objects[step.system]);
                gone[step.system] = true;
                break;
            case Act::Deactivate:
                objects[step.system]->SetActive(false);
                born.clear();
                break;
            case Act::Activate:
                objects[step.system]->SetActive(true);
                break;
        }
    }
    void ExpectSystems(int frame) {
        for (int s = 0; s < c_Systems; ++s) {
            if (gone[s]) continue;
            SCOPED_TRACE("system " + std::to_string(s) + " after frame " + std::to_string(frame));
            std::vector<Born> alive;
            for (const Born& born : expected[s])
                if (frame - born.frame <= born.lifeFrames) alive.push_back(born);
            const ParticleSystem& ps = *systems[s];
            ASSERT_EQ(ps.ParticleCount(), static_cast<int>(alive.size()));
            for (size_t i = 0; i < alive.size(); ++i) {
                const float age = static_cast<float>(frame - alive[i].frame) * c_Frame;
                const ParticleSystem::Particle& p = ps.Particles()[i];
                EXPECT_EQ(ps.LookOf(i).size, alive[i].size) << "particle " << i;
                EXPECT_NEAR(p.age, age, 1e-5f) << "particle " << i;
                EXPECT_NEAR(glm::length(p.position - age * math::Forward), 0.0f, 1e-5f) << "particle " << i;
            }
        }
    }

    Engine engine;
    std::vector<GameObject*> objects;
    std::vector<ParticleSystem*> systems;
    std::vector<Born> expected[c_Systems];
    bool gone[c_Systems] = {};
};

}  // namespace

TEST_P(ParticleStoreSharing, EachSystemShowsOnlyItsOwnParticles) {
    const StoreCase& storeCase = GetParam();
    int births = 0;
    size_t next = 0;
    for (int frame = 0; frame <= storeCase.frames; ++frame) {
        if (frame > 0) engine.RunFrame(c_Frame);
        ASSERT_NO_FATAL_FAILURE(ExpectSystems(frame));
        for (; next < storeCase.steps.size() && storeCase.steps[next].afterFrame == frame; ++next)
            Do(storeCase.steps[next], births);
    }
    // every block given back once its system has nothing left
    int holding = 0;
    for (int s = 0; s < c_Systems; ++s)
        if (!gone[s] && systems[s]->ParticleCount() > 0) ++holding;
    EXPECT_EQ(engine.ActiveScene()->GetSystem<ParticleStore>().BlockCount(), static_cast<size_t>(holding));
}

INSTANTIATE_TEST_SUITE_P(Acts, ParticleStoreSharing, ::testing::ValuesIn(c_Cases), testsupport::CaseName());

// Blocks taken again out of the ageing order (a refill lands at the end) are laid out again in
// that order once they are often out of step, so the ageing pass walks the store forward.
TEST(ParticleStoreLayout, BlocksTakenOutOfOrderAreLaidOutInTheOrderTheyAge) {
    Engine engine;
    engine.RegisterScene(0, "Test", [](Scene&) {});
    engine.LoadScene(0);
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 6; ++i) {
        auto& ps = engine.ActiveScene()->CreateObject("Emitter").AddComponent<ParticleSystem>();
        ps.SetPlayOnAwake(false);
        ps.Stop(false);
        ps.SetEmissionRate(0.0f);
        systems.push_back(&ps);
    }
    // every other one dies out and comes back, after all the others
    for (int i = 0; i < 6; ++i) {
        systems[i]->SetStartLifetime(i % 2 == 0 ? 0.5f * c_Frame : 10.0f);
        systems[i]->Emit(2);
    }
    engine.RunFrame(c_Frame);
    for (int i = 0; i < 6; i += 2) {
        ASSERT_EQ(systems[i]->ParticleCount(), 0);
        systems[i]->SetStartLifetime(10.0f);
        systems[i]->Emit(2);
    }
    ParticleStore& store = engine.ActiveScene()->GetSystem<ParticleStore>();
    const uint64_t layouts = store.Layouts();
    EXPECT_GT(systems[0]->Particles().data(), systems[5]->Particles().data());
    engine.RunFrames(2, c_Frame);  // aged out of order once, laid out before the next pass
    EXPECT_GT(store.Layouts(), layouts);
    EXPECT_EQ(store.HoleRoom(), 0u);
    for (int i = 1; i < 6; ++i)
        EXPECT_LT(systems[i - 1]->Particles().data(), systems[i]->Particles().data()) << "system " << i;
    for (ParticleSystem* system : systems) EXPECT_EQ(system->ParticleCount(), 2);
}
