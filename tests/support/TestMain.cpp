#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlatformServices.h"

namespace {

constexpr uint64_t c_TestSeed = 1;

// Every test starts from a fresh process, as far as the process goes: whatever a test left behind
// (objects in the pool, transfer values, handed-in platform services, the physics layer matrix,
// reported content faults, the random sequence, log sinks) is put back before the next one starts, and once more after the last.
class FreshProcessState : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Reset(); }

private:
    static void Reset() {
        engine::ProcessState::ResetAll();
        engine::PlatformServices::Reset();
        engine::Physics::ResetLayerCollisions();
        engine::Random::Global().Seed(c_TestSeed);
        engine::Log::RemoveAllSinks();
        // tests read the log through captures; keep the console for real trouble only
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return RUN_ALL_TESTS();
}
