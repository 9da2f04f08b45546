#include <optional>
#include <ostream>

#include "content/ui/HudMarkers.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/EnemyBuilding.h"
#include "game/ui/MarkerRescue.h"
#include "game/utils/Player.h"
#include "tests/frontend/GameWindowFixture.h"
#include "tests/support/CaseName.h"

namespace frontend::testing {
namespace {

// The HUD's reference screen the markers are placed on.
constexpr glm::vec2 c_Reference{1080.0f, 1920.0f};
// The rescue marker's ring and arrow, as the HUD paints them.
const Rgb c_RescueColour = Rgb::Of({0.35f, 0.85f, 1.0f});
constexpr int c_Tolerance = 40;

// Where the burning building is moved, seen from the camera: through a point of the camera's
// view (beyond its edges) down to the ground, or along the ground behind the camera's back.
struct MarkerCase {
    const char* name;
    glm::vec2 viewport;  // the camera's view, 0..1 inside; unused when behind
    bool behind;
};

void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.name; }

const MarkerCase c_LeftOfTheScreen{"LeftOfTheScreen", {-0.25f, 0.5f}, false};
const MarkerCase c_Cases[] = {
    c_LeftOfTheScreen,
    {"RightOfTheScreen", {1.25f, 0.35f}, false},
    {"BelowTheScreen", {0.4f, -0.2f}, false},
    {"BehindTheCamera", {}, true},
};

// The game's own scene, the run started and the rescue marker pointing at the first burning
// building; the building is then moved where a case puts it and a few frames are drawn.
class MarkerWindow : public GameWindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        LoadGame(7);
        if (HasFatalFailure()) return;
        PressPlay();
        engine::Scene& scene = *engine_->ActiveScene();
        // the floating stick is not what is looked at
        if (engine::GameObject* controls = scene.Find("Controls")) controls->SetActive(false);
        const auto markers = scene.FindComponents<game::MarkerRescue>();
        ASSERT_EQ(markers.size(), 1u);
        marker_ = markers.front();
        const auto players = scene.FindComponents<game::Player>();
        ASSERT_EQ(players.size(), 1u);
        player_ = players.front();
        badge_ = scene.Find("MarkerRescue")->GetComponent<engine::RectTransform>();
        ASSERT_NE(badge_, nullptr);

        // played unseen until the run starts and the marker has its list of buildings; the first
        // one is then marked at once, before the first level up's choice covers the screen
        for (int frame = 0; frame < 5 * 60 && marker_->Buildings().empty(); ++frame) engine_->RunFrames(1, c_Frame);
        ASSERT_FALSE(marker_->Buildings().empty()) << "the run has no burning buildings";
        for (game::EnemyBuilding* building : marker_->Buildings()) building->m_TimeToShowMarker = 0.0f;
        engine_->RunFrames(2, c_Frame);
        building_ = marker_->BuildingTracked();
        ASSERT_NE(building_, nullptr) << "no building was marked as the run started";
        OpenWindow();
    }

    // Moves the marked building where the case says and draws a few frames.
    void MoveBuilding(const MarkerCase& where) {
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        glm::vec3 place{0.0f};
        if (where.behind) {
            // along the ground away from where the camera looks, until the camera has it behind its back
            const glm::vec3 eye = camera->GetTransform().Position();
            glm::vec3 back = -camera->GetTransform().Forward();
            back.y = 0.0f;
            back = glm::normalize(back);
            for (float d = 1.0f; d < 40.0f && camera->WorldToViewportPoint(place).z > -1.0f; d += 0.5f)
                place = glm::vec3(eye.x, 0.0f, eye.z) + back * d;
            ASSERT_LT(camera->WorldToViewportPoint(place).z, 0.0f);
        } else {
            const engine::Camera::Ray ray = camera->ViewportPointToRay(where.viewport);
            ASSERT_LT(ray.direction.y, 0.0f) << "the ray does not reach the ground";
            place = ray.GetPoint(-ray.origin.y / ray.direction.y);
            place.y = 0.0f;
        }
        building_->GetTransform().SetPosition(place);
        RunFrames(8);
    }

    // Where the marker belongs by the camera (reference pixels): the building's screen point, or
    // for a building farther than the far distance the point 70 % of the way toward the
    // firefighter; behind the camera mirrored through the firefighter's point; kept inside the
    // edges by half the marker and below the HUD's top counters.
    glm::vec2 ExpectedPlace() const {
        const engine::Camera* camera = engine::Camera::Main();
        const glm::vec3 player = player_->GetTransform().Position();
        glm::vec3 target = building_->GetTransform().Position();
        if (glm::length(target - player) > game::MarkerBase::c_FarDistance) {
            target.x += (player.x - target.x) * game::MarkerBase::c_FarPull;
            target.z += (player.z - target.z) * game::MarkerBase::c_FarPull;
        }
        glm::vec3 s = camera->WorldToScreenPoint(target);
        const glm::vec3 q = camera->WorldToScreenPoint(player);
        if (s.z < 0.0f) s = q + (q - s);
        const glm::vec2 half = badge_->Size() * 0.5f;
        return {std::clamp(s.x, half.x, c_Reference.x - half.x),
                std::clamp(s.y, half.y, c_Reference.y - half.y - content::c_MarkerTopInset)};
    }

    // How many points (stepped by 2) of the square of the marker's size round `centre` are in the
    // marker's colour.
    int RescuePixelsAround(glm::vec2 centre) const {
        const glm::vec2 half = badge_->Size() * 0.5f;
        int count = 0;
        for (float x = centre.x - half.x; x <= centre.x + half.x; x += 2.0f)
            for (float y = centre.y - half.y; y <= centre.y + half.y; y += 2.0f)
                count += PixelAtReference({x, y}).Near(c_RescueColour, c_Tolerance);
        return count;
    }

    glm::vec2 BadgeCentre() const {
        const engine::Rect rect = badge_->CanvasRect();
        return (rect.min + rect.max) * 0.5f;
    }

    game::MarkerRescue* marker_ = nullptr;
    game::Player* player_ = nullptr;
    game::EnemyBuilding* building_ = nullptr;
    engine::RectTransform* badge_ = nullptr;
};

class MarkerWindowSide : public MarkerWindow, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerWindowSide, TheRescueMarkerIsDrawnAtTheEdgeWhereTheCameraSeesTheBuilding) {
    MoveBuilding(GetParam());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(marker_->IsMarkerShown());

    const glm::vec2 expected = ExpectedPlace();
    const glm::vec2 half = badge_->Size() * 0.5f;
    EXPECT_TRUE(expected.x <= half.x + 1.0f || expected.x >= c_Reference.x - half.x - 1.0f || expected.y <= half.y + 1.0f)
        << "the expected place is not at an edge: " << expected.x << ", " << expected.y;
    const glm::vec2 centre = BadgeCentre();
    EXPECT_NEAR(centre.x, expected.x, 4.0f);
    EXPECT_NEAR(centre.y, expected.y, 4.0f);
    // the ring and the arrow's root in the marker's colour there
    EXPECT_GT(RescuePixelsAround(expected), 40) << "the marker is not drawn where the camera sees its building";
}

INSTANTIATE_TEST_SUITE_P(Buildings, MarkerWindowSide, ::testing::ValuesIn(c_Cases), testsupport::CaseName());

TEST_F(MarkerWindow, TheRescueMarkerGoesOnceItsBuildingComesIntoSight) {
    MoveBuilding(c_LeftOfTheScreen);
    if (HasFatalFailure()) return;
    const glm::vec2 drawnAt = ExpectedPlace();
    ASSERT_GT(RescuePixelsAround(drawnAt), 40) << "the marker is drawn while the building is off screen";

    MoveBuilding({"InSight", {0.7f, 0.4f}, false});
    if (HasFatalFailure()) return;
    EXPECT_FALSE(marker_->IsMarkerShown());
    EXPECT_LT(RescuePixelsAround(drawnAt), 3) << "the marker is still drawn at the edge";
    // nor anywhere along the left and right edges, the badge's width deep, below the counters
    int along = 0;
    for (float y = 2.0f; y < c_Reference.y - content::c_MarkerTopInset; y += badge_->Size().y)
        along += RescuePixelsAround({badge_->Size().x * 0.5f, y}) + RescuePixelsAround({c_Reference.x - badge_->Size().x * 0.5f, y});
    EXPECT_LT(along, 3) << "a marker is drawn while its building is in sight";
}

}  // namespace
}  // namespace frontend::testing
