#include "content/Autopilot.h"
#include "engine/core/Log.h"
#include <map>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "frontend/SceneCollector.h"
#include "game/ui/UIDamageFeedback.h"
#include "game/utils/Player.h"
#include "tests/frontend/GameWindowFixture.h"

namespace frontend::testing {
namespace {

// The game's own scene, seeded and steered by the autopilot as the headless run is, a couple of
// seconds into the run: what the engine says is where (the firefighter, the ground around it,
// the coin counter) is what the window shows.
class GameFrame : public GameWindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        LoadGame(7);
        if (HasFatalFailure()) return;
        PressPlay();
        autopilot_ = std::make_shared<content::Autopilot>(*engine_->ActiveScene());
        engine_->GetInput().SetProvider([pilot = autopilot_](engine::InputFeed& feed) { pilot->Write(feed); });
    }
    void TearDown() override {
        if (engine_) engine_->GetInput().SetProvider({});
        WindowFixture::TearDown();
    }

    std::shared_ptr<content::Autopilot> autopilot_;
};

TEST_F(GameFrame, TheSeededGameIsDrawnWhereTheEngineSaysItIs) {
    engine::LogCapture log;
    // the autopilot steers by dragging, and the floating stick would be drawn over the firefighter
    if (engine::GameObject* controls = engine_->ActiveScene()->Find("Controls")) controls->SetActive(false);
    OpenWindow();
    const ImageRgba& frame = RunFrames(150);
    ASSERT_EQ(frame.width, 540);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    EXPECT_FALSE(log.Contains("[MeshLibrary]")) << "the game uses a mesh the front end does not make";
    EXPECT_FALSE(log.Contains("[ShaderProgram]"));

    engine::Scene& scene = *engine_->ActiveScene();
    const auto players = scene.FindComponents<game::Player>();
    ASSERT_EQ(players.size(), 1u);
    const glm::vec3 player = players[0]->GetTransform().Position();

    // the firefighter's coat, in the colour the content gives it, between its feet and its head
    engine::Transform* modelTransform = players[0]->GetTransform().Find("Model");
    ASSERT_NE(modelTransform, nullptr);
    const glm::vec3 coat = glm::vec3(modelTransform->GetGameObject().GetComponent<engine::Renderer>()->DrawnMaterial()->Color());
    const glm::vec2 feet = ScreenOf(modelTransform->TransformPoint({0.0f, 0.0f, 0.0f}));
    const glm::vec2 head = ScreenOf(modelTransform->TransformPoint({0.0f, 1.7f, 0.0f}));
    const float halfWidth = std::max(20.0f, std::fabs(head.y - feet.y) * 0.4f);
    int coloured = 0;
    for (float y = std::min(feet.y, head.y); y <= std::max(feet.y, head.y); y += 3.0f)
        for (float x = -halfWidth; x <= halfWidth; x += 3.0f)
            coloured += PixelAtReference({feet.x + x, y}).Near(Rgb::Of(coat), 60);
    EXPECT_GT(coloured, 10) << "the firefighter's coat is not where the engine puts the firefighter";

    // the ground near the firefighter, in the ground's colour
    engine::GameObject* ground = scene.Find("Ground");
    ASSERT_NE(ground, nullptr);
    const glm::vec3 groundColour = glm::vec3(ground->GetComponent<engine::Renderer>()->DrawnMaterial()->Color());
    int matching = 0;
    const glm::vec3 around[] = {{2.5f, 0, 0}, {-2.5f, 0, 0}, {0, 0, -2.5f}, {2.0f, 0, -2.0f}, {-2.0f, 0, -2.0f}, {0, 0, 2.5f}};
    for (const glm::vec3& offset : around) {
        const Rgb c = PixelOfWorld(player + offset);
        matching += c.Near(Rgb::Of(groundColour), 28) || c.Near(Rgb::Of(groundColour * 0.9f), 28);
    }
    EXPECT_GE(matching, 4) << "the ground round the firefighter is not the ground's colour";

    // the coin counter's white digits inside its rectangle
    engine::GameObject* amount = scene.Find("Amount");
    ASSERT_NE(amount, nullptr);
    const engine::Rect rect = amount->GetComponent<engine::RectTransform>()->CanvasRect();
    int white = 0;
    for (float x = rect.min.x; x <= rect.max.x; x += 3.0f)
        for (float y = rect.min.y; y <= rect.max.y; y += 3.0f) {
            const Rgb c = PixelAtReference({x, y});
            white += c.r > 200 && c.g > 200 && c.b > 200;
        }
    EXPECT_GT(white, 10) << "the coin counter is not drawn where its rectangle is";
}

TEST_F(GameFrame, TheHitOverlayAndTheVignetteNeverHideTheHudNumbers) {
    OpenWindow();
    RunFrames(150);  // the run has started: its counters show
    engine::Scene& scene = *engine_->ActiveScene();
    engine::Image* overlay = scene.Find("DamageOverlay")->GetComponent<engine::Image>();
    engine::Image* vignette = scene.Find("Vignette")->GetComponent<engine::Image>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(vignette, nullptr);
    // the points of each number's rectangle where its digits are white
    auto whiteIn = [&](const char* name) {
        const engine::Rect rect = scene.Find(name)->GetComponent<engine::RectTransform>()->CanvasRect();
        std::vector<glm::vec2> white;
        for (float x = rect.min.x; x <= rect.max.x; x += 2.0f)
            for (float y = rect.min.y; y <= rect.max.y; y += 2.0f) {
                const Rgb c = PixelAtReference({x, y});
                if (c.r > 235 && c.g > 235 && c.b > 235) white.emplace_back(x, y);
            }
        return white;
    };
    const char* numbers[] = {"Time", "Wave", "Kills", "FireKills", "Amount"};
    std::map<std::string, std::vector<glm::vec2>> digits;
    for (const char* name : numbers) digits[name] = whiteIn(name);

    // the strongest hit: the overlay and the vignette at full strength
    overlay->GetMaterial()->SetFloat(game::UIDamageFeedback::c_AlphaProperty, 1.0f);
    overlay->SetColor(glm::vec4(1.0f, 0.15f, 0.1f, 1.0f));
    vignette->SetColor(glm::vec4(0.6f, 0.0f, 0.0f, 1.0f));
    RunFrames(1);
    const Rgb corner = PixelAtReference({20.0f, 20.0f});
    EXPECT_GT(corner.r, corner.g + 60) << "the overlay is on";
    for (const char* name : numbers) {
        SCOPED_TRACE(name);
        const auto& points = digits[name];
        EXPECT_GT(points.size(), 3u) << "the number is drawn";
        size_t still = 0;
        for (const glm::vec2& point : points) {
            const Rgb c = PixelAtReference(point);
            still += c.r > 220 && c.g > 220 && c.b > 220;
        }
        EXPECT_GE(still * 10, points.size() * 9) << "the overlay hides the number";
    }
}

// A minute into the seeded run (some 90 to 200 meshes with the hose's streams, splashes and wet
// floor, fifty particle systems, floating numbers and the HUD; how many depends on where the seed
// takes the run) a frame still takes few draw calls:
// the copies of each mesh go in one call, and the texts and pictures of each pass go in one.
TEST_F(GameFrame, AMinuteIntoTheRunAFrameTakesFewDrawCalls) {
    constexpr int c_MinuteOfFrames = 3600;
    constexpr int c_DrawnFrames = 30;
    engine_->RunFrames(c_MinuteOfFrames - c_DrawnFrames, c_Frame);  // played unseen, as the headless run is
    OpenWindow();
    RunFrames(c_DrawnFrames);

    SceneDrawList list;
    SceneCollector::Collect(*engine_->ActiveScene(), list);
    ASSERT_GT(list.meshes.size(), 80u) << "the run is quieter than a minute of play";
    const DrawStats& stats = runner_->Renderer().LastFrameStats();
    RecordProperty("meshes", static_cast<int>(list.meshes.size()));
    RecordProperty("labels", static_cast<int>(list.labels.size()));
    RecordProperty("drawCalls", stats.drawCalls);
    RecordProperty("stateChanges", stats.stateChanges);
    const DrawCallsByPass& passes = runner_->Renderer().LastFramePasses();
    RecordProperty("opaqueCalls", passes.scene.opaque);
    RecordProperty("decalCalls", passes.scene.decals);
    RecordProperty("seeThroughCalls", passes.scene.seeThrough);
    RecordProperty("particleCalls", passes.particles);
    RecordProperty("worldCanvasCalls", passes.worldCanvases);
    RecordProperty("worldTextCalls", passes.worldText);
    RecordProperty("screenUiCalls", passes.screenUi);
    // the floating numbers share one call, as do the HUD's texts and pictures; each weapon the run
    // has taken by then adds its see-through parts (sprays, pools, rims), one call each; the
    // burning houses, their fires and civilians bring a few meshes of their own
    EXPECT_LT(stats.drawCalls, 60);
    EXPECT_LE(passes.worldText, 1);
    EXPECT_LE(passes.screenUi, 2);
    EXPECT_GE(stats.instances, static_cast<int>(list.meshes.size())) << "a mesh was left out";
}

}  // namespace
}  // namespace frontend::testing
