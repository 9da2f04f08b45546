#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/Renderer.h"
#include "frontend/Screenshot.h"
#include "frontend/WindowedRunner.h"
#include "tests/frontend/XvfbDisplay.h"

namespace frontend::testing {

constexpr float c_Frame = 1.0f / 60.0f;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool Near(Rgb o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    static Rgb Of(glm::vec3 c) {
        return {static_cast<int>(std::lround(std::clamp(c.x, 0.0f, 1.0f) * 255.0f)),
                static_cast<int>(std::lround(std::clamp(c.y, 0.0f, 1.0f) * 255.0f)),
                static_cast<int>(std::lround(std::clamp(c.z, 0.0f, 1.0f) * 255.0f))};
    }
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) { return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// A main camera at `position` looking at `target`.
inline engine::Camera& AddCamera(engine::Scene& scene, glm::vec3 position, glm::vec3 target,
                                 glm::vec4 background = {0.1f, 0.1f, 0.3f, 1.0f}) {
    engine::GameObject& object = scene.CreateObject("Main Camera");
    object.GetTransform().SetPosition(position);
    object.GetTransform().LookAt(target);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetBackgroundColor(background);
    return camera;
}

inline engine::GameObject& AddMesh(engine::Scene& scene, const std::string& name, const std::string& mesh,
                                   glm::vec4 color = glm::vec4(1.0f), glm::vec3 position = glm::vec3(0.0f)) {
    engine::GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<engine::MeshHolder>(mesh);
    object.AddComponent<engine::Renderer>(std::make_shared<engine::Material>("Lit", color));
    return object;
}

// The ground as the content lays it: the unit block stretched over the stage, its top at y = 0.
inline engine::GameObject& AddGround(engine::Scene& scene, glm::vec4 color, float size = 40.0f) {
    engine::GameObject& ground = AddMesh(scene, "Ground", "Ground", color, {0.0f, -0.5f, 0.0f});
    ground.GetTransform().SetLocalScale({size, 1.0f, size});
    return ground;
}

// An engine with a scene built by the test, drawn in a real window on the test display.
class WindowFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { XvfbDisplay::Shared().Ensure(); }

    void SetUp() override {
        if (!XvfbDisplay::Shared().Ensure()) GTEST_SKIP() << XvfbDisplay::Shared().Reason();
        engine_ = std::make_unique<engine::Engine>();
    }

    void TearDown() override {
        // DOUSE_FRONTEND_TEST_PICTURES=<folder> keeps each test's last frame, to look at
        if (const char* folder = std::getenv("DOUSE_FRONTEND_TEST_PICTURES"); folder && runner_ &&
            runner_->LastCapture().width > 0) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".png";
            std::replace(name.begin(), name.end(), '/', '_');
            Screenshot::WritePng(runner_->LastCapture(), std::filesystem::path(folder) / name);
        }
        runner_.reset();
        engine_.reset();
    }

    void LoadScene(std::function<void(engine::Scene&)> builder) {
        engine_->RegisterScene(0, "Test", std::move(builder));
        engine_->LoadScene(0);
    }

    // Opens the window; a failure to open fails the test (the display is there).
    void OpenWindow(int width = 540, int height = 960, WindowOptions options = {}) {
        options.width = width;
        options.height = height;
        options.vsync = false;
        runner_ = std::make_unique<WindowedRunner>(*engine_);
        ASSERT_TRUE(runner_->Open(options)) << "the window or the renderer could not start";
    }

    // Runs frames of 1/60 s and answers the last one's picture.
    const ImageRgba& RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            if (i == count - 1) runner_->RequestCapture();
            runner_->Step(c_Frame);
        }
        return runner_->LastCapture();
    }

    // The pixel at a point of the engine's screen (reference pixels, origin bottom left).
    Rgb PixelAtReference(glm::vec2 reference) const { return PixelAtDrawable(runner_->Layout().ReferenceToDrawable(reference)); }
    Rgb PixelAtDrawable(glm::vec2 drawable) const {
        const ImageRgba& image = runner_->LastCapture();
        const int x = std::clamp(static_cast<int>(std::floor(drawable.x)), 0, image.width - 1);
        const int y = std::clamp(image.height - 1 - static_cast<int>(std::floor(drawable.y)), 0, image.height - 1);
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Where the main camera puts a world point on the engine's screen.
    glm::vec2 ScreenOf(glm::vec3 world) const {
        const glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Rgb PixelOfWorld(glm::vec3 world) const { return PixelAtReference(ScreenOf(world)); }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<WindowedRunner> runner_;
};

}  // namespace frontend::testing
