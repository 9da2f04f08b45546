/*
 * Checks that an EnemyInfo entry leads from its enum value to the EnemyBase on the resource
 * template of the same name, and that a template without that component gives null and a logged
 * error.
 */
#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "engine/core/Log.h"
#include "game/data/EnemyInfo.h"

namespace {

using enemytest::TestEnemy;
using game::EnemyInfo;

class EnemyInfoTemplateTest : public enemytest::EnemySceneFixture {};

TEST_F(EnemyInfoTemplateTest, AnswersTheEnemyOfTheTemplateNamedByTheEntry) {
    resources().RegisterTemplate("Sparky", [](engine::GameObject& root) { root.AddComponent<TestEnemy>(); });
    EnemyInfo info;
    info.m_Enemy = EnemyInfo::EnemyName::Sparky;
    game::EnemyBase* templ = info.Template();
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ, resources().Load<game::EnemyBase>("Sparky"));
    EXPECT_EQ(templ->GetGameObject().Name(), "Sparky");
}

TEST_F(EnemyInfoTemplateTest, ATemplateWithoutAnEnemyIsReported) {
    resources().RegisterTemplate("Ember", [](engine::GameObject&) {});
    // Has to exist before Template() is called, or the error would be logged unseen.
    engine::LogCapture capture;
    EnemyInfo info;
    info.m_Enemy = EnemyInfo::EnemyName::Ember;
    EXPECT_EQ(info.Template(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Template Ember has no EnemyBase"));
}

}  // namespace
