/*
 * Checks the Camera's conversions between world, viewport and screen, its matrices, the choice of
 * the main camera and the limits on its settings. The fixture loads an empty scene, and each test
 * adds cameras to it through MakeCamera. Expected positions are either worked out by hand for a 90
 * degree field of view or come from a second route through the same camera, such as a round trip
 * or the matrix product, so the two routes check each other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/presentation/Camera.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
    }
    // Cameras are marked main unless told otherwise, and the order of calls matters to tests of
    // Camera::Main.
    Camera& MakeCamera(const char* name, bool main = true) {
        auto& camera = engine.ActiveScene()->CreateObject(name).AddComponent<Camera>();
        camera.SetMain(main);
        return camera;
    }

    Engine engine;
};

void ExpectNear(vec3 actual, vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// With a 90 degree field of view on the 1080 x 1920 screen, at depth d the view is d high (each
// way from the centre) and d * 0.5625 wide.
constexpr float c_Aspect = 1080.0f / 1920.0f;

}  // namespace

TEST_F(CameraTest, WorldToViewportAndScreenForKnownPoses) {
    Camera& camera = MakeCamera("Main");
    camera.SetFieldOfView(90.0f);
    Transform& t = camera.GetTransform();

    struct Case {
        const char* what;
        vec3 position;
        vec3 euler;
        vec3 world;
        vec3 viewport;
    };
    // The distance from (0, 10, -10) to the origin, about 14.14. At 45 degrees down the camera
    // looks straight at the origin, so this is also its depth.
    const float depth45 = std::sqrt(200.0f);
    // A viewport point is x and y from 0 to 1 starting at the bottom left, with the depth along
    // the view as z. For the top right corner, half the view's width at depth 10 is 10 * 0.5625 =
    // 5.625, so x = 5.625 gives 1. A point behind the camera keeps its negative depth.
    const Case cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top right corner", {0, 0, 0}, {0, 0, 0}, {10 * c_Aspect, 10, 10}, {1, 1, 10}},
        {"bottom left corner", {0, 0, 0}, {0, 0, 0}, {-5 * c_Aspect, -5, 5}, {0, 0, 5}},
        {"moved camera", {2, 3, 4}, {0, 0, 0}, {2, 3, 14}, {0.5f, 0.5f, 10}},
        // turned right by 90 degrees: forward is +x, right is -z
        {"yawed", {0, 0, 0}, {0, 90, 0}, {10, 0, -10 * c_Aspect}, {1, 0.5f, 10}},
        // looking down at 45 degrees from above and behind the origin
        {"pitched", {0, 10, -10}, {45, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, depth45}},
        {"behind", {0, 0, 0}, {0, 0, 0}, {0, 0, -10}, {0.5f, 0.5f, -10}},
    };
    for (const Case& c : cases) {
        t.SetPosition(c.position);
        t.SetEulerAngles(c.euler);
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport, 1e-4f, c.what);
        // Screen points are the viewport scaled to pixels with the depth unchanged: (0.5, 0.5, 10)
        // becomes (540, 960, 10).
        const vec3 screen{c.viewport.x * 1080.0f, c.viewport.y * 1920.0f, c.viewport.z};
        ExpectNear(camera.WorldToScreenPoint(c.world), screen, 0.05f, c.what);
    }
}

TEST_F(CameraTest, ScreenSizeIsSettableAndBadSizesAreRefused) {
    Camera& camera = MakeCamera("Main");
    camera.SetFieldOfView(90.0f);
    camera.SetScreenSize({720, 1280});
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {360, 640, 10}, 1e-3f, "centre");
    camera.SetScreenSize({0, 100});
    // A width of 0 is refused as a whole, so the earlier size stays and the height of 100 is not
    // taken either.
    EXPECT_EQ(camera.ScreenSize(), vec2(720, 1280));
}

TEST_F(CameraTest, ScreenPointsGoBackToTheWorldPoint) {
    Camera& camera = MakeCamera("Main");
    camera.GetTransform().SetPosition({1, 8, -6});
    camera.GetTransform().SetEulerAngles({50, 20, 0});
    for (vec3 world : {vec3(0, 0, 0), vec3(2, 1, 3), vec3(-3, 0, 5)}) {
        const vec3 screen = camera.WorldToScreenPoint(world);
        ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f, "round trip");
        // the ray through the point's screen position passes through the point
        const Camera::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        const vec3 toPoint = world - ray.origin;
        // The dot product is the distance along the ray only if the direction has length one, so
        // this check leans on that too.
        const vec3 closest = ray.GetPoint(glm::dot(toPoint, ray.direction));
        ExpectNear(closest, world, 1e-3f, "ray");
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheViewportConversion) {
    Camera& camera = MakeCamera("Main");
    camera.GetTransform().SetPosition({0, 12, -9});
    camera.GetTransform().LookAt({0, 0, 0});
    const glm::mat4 clipFromWorld = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (vec3 world : {vec3(0, 0, 0), vec3(3, 0, 2), vec3(-2, 1, -1)}) {
        const glm::vec4 clip = clipFromWorld * glm::vec4(world, 1.0f);
        const vec3 viewport = camera.WorldToViewportPoint(world);
        // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 brings that to the
        // viewport's 0 to 1.
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
        // This projection puts the view depth in w, which is what the viewport point carries as z.
        EXPECT_NEAR(clip.w, viewport.z, 1e-3f);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera("Overlay", false);
    Camera& first = MakeCamera("First");
    Camera& second = MakeCamera("Second");
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    // Deactivating the object takes its camera out just as disabling the component does.
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(CameraTest, FieldOfViewStaysUsable) {
    Camera& camera = MakeCamera("Main");
    camera.SetFieldOfView(18.0f);
    EXPECT_EQ(camera.FieldOfView(), 18.0f);
    camera.SetFieldOfView(std::nanf(""));
    // A NaN is ignored and the last good angle stays, while too large an angle is clamped.
    EXPECT_EQ(camera.FieldOfView(), 18.0f);
    camera.SetFieldOfView(500.0f);
    EXPECT_EQ(camera.FieldOfView(), 179.0f);
}
