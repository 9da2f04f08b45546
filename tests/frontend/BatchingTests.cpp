/*
 * Renders small scenes in a window and checks both how few draw calls they take and that the
 * picture is still right. A test fills a scene, opens the window, runs some frames and then reads
 * the renderer's statistics for the last frame, along with pixels at chosen world or reference
 * positions. The two belong together: merging draws must not lose a copy's own look or the order
 * in which things cover each other. One test also swaps the GL entry points for counting ones, to
 * hold the statistics against what was really sent.
 */
#include "engine/math/MathUtils.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/TextLabel3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/frontend/WindowFixture.h"

namespace frontend::testing {
namespace {

constexpr glm::vec4 c_Grass{0.2f, 0.6f, 0.2f, 1.0f};

// A plain draw counts as one instance, and a repeated bind is counted among the state calls as
// well.
struct GlCounts {
    int draws = 0;
    int instances = 0;
    int stateCalls = 0;
    int repeatedBinds = 0;
};

// The constructor fills this by position, so the order here must match its list. Several
// neighbours share a signature, such as enable and disable, or useProgram and bindVertexArray, and
// swapping those would still compile.
struct GlEntries {
    PFNGLDRAWARRAYSPROC drawArrays;
    PFNGLDRAWARRAYSINSTANCEDPROC drawArraysInstanced;
    PFNGLUSEPROGRAMPROC useProgram;
    PFNGLBINDVERTEXARRAYPROC bindVertexArray;
    PFNGLBINDBUFFERPROC bindBuffer;
    PFNGLBINDTEXTUREPROC bindTexture;
    PFNGLENABLEPROC enable;
    PFNGLDISABLEPROC disable;
    PFNGLBLENDFUNCSEPARATEPROC blendFuncSeparate;
    PFNGLDEPTHMASKPROC depthMask;
    PFNGLCOLORMASKPROC colorMask;
};

// Starts at a value no test expects as a real name, instead of 0, because binding 0 is a genuine
// call: the first bind after a reset must not count as repeated.
struct GlBound {
    GLuint program = ~0u, vertexArray = ~0u, arrayBuffer = ~0u, texture = ~0u;
};

// Stands in for the GL entry points that draw or change state while it lives, counting what
// reaches GL and how often a binding was sent that was bound already.
class GlCallCounter {
public:
    GlCallCounter() {
        saved_ = {gl::DrawArrays, gl::DrawArraysInstanced, gl::UseProgram, gl::BindVertexArray, gl::BindBuffer,
                  gl::BindTexture, gl::Enable, gl::Disable, gl::BlendFuncSeparate, gl::DepthMask, gl::ColorMask};
        real_ = saved_;
        gl::DrawArrays = [](GLenum mode, GLint first, GLsizei count) {
            ++counts_.draws;
            ++counts_.instances;
            real_.drawArrays(mode, first, count);
        };
        gl::DrawArraysInstanced = [](GLenum mode, GLint first, GLsizei count, GLsizei copies) {
            ++counts_.draws;
            // One call that draws five copies adds 1 to the draws and 5 to the instances.
            counts_.instances += copies;
            real_.drawArraysInstanced(mode, first, count, copies);
        };
        gl::UseProgram = [](GLuint program) {
            Bind(bound_.program, program);
            real_.useProgram(program);
        };
        gl::BindVertexArray = [](GLuint array) {
            Bind(bound_.vertexArray, array);
            real_.bindVertexArray(array);
        };
        gl::BindBuffer = [](GLenum target, GLuint buffer) {
            // Other buffer targets are passed on without being counted as state calls, and the
            // test needs the renderer's statistics to agree with that.
            if (target == GL_ARRAY_BUFFER) Bind(bound_.arrayBuffer, buffer);
            real_.bindBuffer(target, buffer);
        };
        gl::BindTexture = [](GLenum target, GLuint texture) {
            Bind(bound_.texture, texture);
            real_.bindTexture(target, texture);
        };
        gl::Enable = [](GLenum capability) {
            ++counts_.stateCalls;
            real_.enable(capability);
        };
        gl::Disable = [](GLenum capability) {
            ++counts_.stateCalls;
            real_.disable(capability);
        };
        gl::BlendFuncSeparate = [](GLenum a, GLenum b, GLenum c, GLenum d) {
            ++counts_.stateCalls;
            real_.blendFuncSeparate(a, b, c, d);
        };
        gl::DepthMask = [](GLboolean on) {
            ++counts_.stateCalls;
            real_.depthMask(on);
        };
        gl::ColorMask = [](GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
            ++counts_.stateCalls;
            real_.colorMask(r, g, b, a);
        };
        Reset();
    }
    // Each entry replaced in the constructor needs its line here; one left out would keep
    // counting, and forwarding through real_, in later tests.
    ~GlCallCounter() {
        gl::DrawArrays = saved_.drawArrays;
        gl::DrawArraysInstanced = saved_.drawArraysInstanced;
        gl::UseProgram = saved_.useProgram;
        gl::BindVertexArray = saved_.bindVertexArray;
        gl::BindBuffer = saved_.bindBuffer;
        gl::BindTexture = saved_.bindTexture;
        gl::Enable = saved_.enable;
        gl::Disable = saved_.disable;
        gl::BlendFuncSeparate = saved_.blendFuncSeparate;
        gl::DepthMask = saved_.depthMask;
        gl::ColorMask = saved_.colorMask;
    }
    // A copy's destructor would put the real entries back while the original is still meant to be
    // counting.
    GlCallCounter(const GlCallCounter&) = delete;
    GlCallCounter& operator=(const GlCallCounter&) = delete;

    // Starts counting afresh; nothing is taken as bound.
    void Reset() {
        counts_ = {};
        bound_ = {};
    }
    const GlCounts& Get() const { return counts_; }

private:
    // Binding 3, 3 and 5 after a reset gives three state calls and one repeated bind.
    static void Bind(GLuint& bound, GLuint wanted) {
        ++counts_.stateCalls;
        if (bound == wanted) ++counts_.repeatedBinds;
        bound = wanted;
    }

    GlEntries saved_;
    static inline GlEntries real_{};
    static inline GlCounts counts_{};
    static inline GlBound bound_{};
};

// Marks given the same position lie at the same depth, so only the order of laying decides which
// one is seen.
engine::GameObject& AddScorch(engine::Scene& scene, const char* name, glm::vec4 color, glm::vec3 at) {
    engine::GameObject& mark = AddMesh(scene, name, "FloorBurned", color, at);
    mark.GetTransform().SetRotation(engine::math::Euler(90.0f, 0.0f, 0.0f));  // laid flat
    mark.GetTransform().SetLocalScale(glm::vec3(2.0f));
    return mark;
}

using Batching = WindowFixture;

// Copies of one mesh are one draw call, each copy with its own colour and looks.
TEST_F(Batching, CopiesOfOneMeshAreOneCallEachWithItsOwnLook) {
    struct Copy {
        glm::vec3 at;
        glm::vec4 color;
        float flash;
        float alpha;
    };
    // The second and third copies share a colour and differ only in the flash, the first and
    // fourth only in the alpha, so a look leaking from one copy to another shows in the pixels
    // below.
    const Copy copies[] = {{{-1.5f, 0.5f, 0.0f}, {0.9f, 0.1f, 0.1f, 1.0f}, 0.0f, 1.0f},
                           {{0.0f, 0.5f, 0.0f}, {0.1f, 0.2f, 0.9f, 1.0f}, 0.0f, 1.0f},
                           {{1.5f, 0.5f, 0.0f}, {0.1f, 0.2f, 0.9f, 1.0f}, 1.0f, 1.0f},  // flashing white
                           {{0.0f, 0.5f, 1.8f}, {0.9f, 0.1f, 0.1f, 1.0f}, 0.0f, 0.0f}};  // faded out
    LoadScene([&](engine::Scene& scene) {
        AddCamera(scene, {0.0f, 5.0f, -5.0f}, {0.0f, 0.5f, 0.5f});
        AddGround(scene, c_Grass);
        for (const Copy& copy : copies) {
            engine::GameObject& cube = AddMesh(scene, "Cube", "Cube", copy.color, copy.at);
            auto material = cube.GetComponent<engine::Renderer>()->GetMaterial();
            material->SetFloat("_damageOpacity", copy.flash);
            material->SetFloat("_alpha", copy.alpha);
        }
    });
    OpenWindow();
    RunFrames(2);

    const DrawStats& stats = runner_->Renderer().LastFrameStats();
    EXPECT_EQ(stats.drawCalls, 2) << "the ground and the cubes";
    EXPECT_EQ(stats.instances, 4) << "the ground and three cubes; the faded one is left out";
    // The points are half a unit above each cube's position, on its upper side, which the raised
    // camera sees.
    const Rgb red = PixelOfWorld({-1.5f, 1.0f, 0.0f}), blue = PixelOfWorld({0.0f, 1.0f, 0.0f});
    const Rgb flashing = PixelOfWorld({1.5f, 1.0f, 0.0f}), faded = PixelOfWorld({0.0f, 1.0f, 1.8f});
    EXPECT_TRUE(red.r > 150 && red.g < 60 && red.b < 60) << red;
    EXPECT_TRUE(blue.b > 150 && blue.r < 60) << blue;
    EXPECT_TRUE(flashing.r > 245 && flashing.g > 245 && flashing.b > 245) << flashing;
    // The ground is greenest by far, so green leading red and blue by 40 means no trace of the red
    // cube was drawn.
    EXPECT_TRUE(faded.g > faded.r + 40 && faded.g > faded.b + 40) << "the ground shows: " << faded;
}

// Scorch marks on one spot: the one laid last lies on top, and one that comes back from its pool
// is laid anew.
TEST_F(Batching, TheDecalLaidLastLiesOnTop) {
    engine::GameObject* first = nullptr;
    LoadScene([&](engine::Scene& scene) {
        AddCamera(scene, {0.0f, 5.0f, -4.0f}, {0.0f, 0.0f, 0.0f});
        AddGround(scene, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
        first = &AddScorch(scene, "Red", {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.02f, 0.0f});
        AddScorch(scene, "Blue", {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.02f, 0.0f});
    });
    OpenWindow();
    RunFrames(2);
    const Rgb blueOnTop = PixelOfWorld({0.0f, 0.0f, 0.0f});
    EXPECT_GT(blueOnTop.b, blueOnTop.r + 60) << blueOnTop;
    EXPECT_EQ(runner_->Renderer().LastFrameStats().drawCalls, 2) << "the ground and both marks";

    // Switching the mark off and on stands for a pooled object coming back. Nothing else about it
    // changes, so red on top can only come from the new laying order.
    first->SetActive(false);
    first->SetActive(true);
    RunFrames(1);
    const Rgb redOnTop = PixelOfWorld({0.0f, 0.0f, 0.0f});
    EXPECT_GT(redOnTop.r, redOnTop.b + 60) << redOnTop;
}

// Alpha and additive particles share one call and keep their far-to-near order: a solid puff in
// front hides the glow behind it, a glow in front lightens the puff behind it.
TEST_F(Batching, AlphaAndAdditiveParticlesShareOneCallInDepthOrder) {
    struct Effect {
        glm::vec3 at;
        glm::vec4 color;
        engine::ParticleSystem::BlendMode blend;
    };
    // The camera looks along +z from z = -6, so z = 1 is far and z = -1 near. Left and right have
    // the blend modes in opposite order: drawing all of one kind before the other would get one
    // side wrong. A single call has a single blend function, so both modes have to be expressed
    // through the same one.
    const Effect effects[] = {
        {{-1.0f, 0.5f, 1.0f}, {1.0f, 0.2f, 0.2f, 1.0f}, engine::ParticleSystem::BlendMode::Additive},  // behind
        {{-1.0f, 0.5f, -1.0f}, {0.1f, 0.1f, 0.8f, 1.0f}, engine::ParticleSystem::BlendMode::Alpha},    // in front
        {{1.0f, 0.5f, 1.0f}, {0.1f, 0.1f, 0.8f, 1.0f}, engine::ParticleSystem::BlendMode::Alpha},      // behind
        {{1.0f, 0.5f, -1.0f}, {0.8f, 0.3f, 0.0f, 1.0f}, engine::ParticleSystem::BlendMode::Additive},  // in front
    };
    std::vector<engine::ParticleSystem*> systems;
    LoadScene([&](engine::Scene& scene) {
        AddCamera(scene, {0.0f, 0.5f, -6.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
        for (const Effect& effect : effects) {
            engine::GameObject& object = scene.CreateObject("Effect");
            object.GetTransform().SetPosition(effect.at);
            auto& ps = object.AddComponent<engine::ParticleSystem>();
            // No automatic play, no speed, a point shape and a long life leave exactly the one
            // particle emitted below, resting at its object's position.
            ps.SetPlayOnAwake(false);
            ps.SetStartSpeed(0.0f);
            ps.SetStartSize(1.5f);
            ps.SetStartLifetime(10.0f);
            ps.SetShape(engine::ParticleSystem::Shape::Point);
            ps.SetStartColor(effect.color);
            ps.SetBlend(effect.blend);
            ps.SetTexture("Circle");
            systems.push_back(&ps);
        }
    });
    OpenWindow();
    RunFrames(1);
    for (auto* ps : systems) ps->Emit(1);
    RunFrames(2);

    EXPECT_EQ(runner_->Renderer().LastFrameStats().drawCalls, 1);
    const Rgb left = PixelOfWorld({-1.0f, 0.5f, -1.0f});
    // If the glow were added on top, red would be at its maximum; the puff's own red is 0.1, about
    // 26 of 255.
    EXPECT_TRUE(left.b > 150 && left.r < 60) << "the solid blue puff hides the red glow: " << left;
    const Rgb right = PixelOfWorld({1.0f, 0.5f, -1.0f});
    // The colours add up to (0.9, 0.4, 0.8), about (230, 102, 204) of 255. Blue alone would fail
    // on red, and orange alone on blue.
    EXPECT_TRUE(right.r > 200 && right.g > 90 && right.b > 150) << "the orange glow adds to the blue: " << right;
}

// Every draw and state change that reaches GL is counted, and none is sent that is already set.
TEST_F(Batching, WhatReachesGLIsWhatTheStatsCountAndNothingIsSentTwice) {
    LoadScene([&](engine::Scene& scene) {
        AddCamera(scene, {0.0f, 5.0f, -5.0f}, {0.0f, 0.5f, 0.5f});
        AddGround(scene, c_Grass);
        for (int i = 0; i < 5; ++i) AddMesh(scene, "Cube", "Cube", glm::vec4(0.8f, 0.2f, 0.2f, 1.0f), {i - 2.0f, 0.5f, 0.0f});
        AddMesh(scene, "Monster", "Firespire", glm::vec4(1.0f, 0.5f, 0.1f, 1.0f), {0.0f, 0.0f, 2.0f});
        AddMesh(scene, "Smoke", "Smoke", glm::vec4(1.0f), {1.0f, 0.0f, 1.0f});
        AddScorch(scene, "Mark", {0.1f, 0.1f, 0.1f, 1.0f}, {-1.0f, 0.02f, 1.0f});
        engine::GameObject& effect = scene.CreateObject("Sparks");
        effect.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        effect.AddComponent<engine::ParticleSystem>().SetBlend(engine::ParticleSystem::BlendMode::Additive);
        engine::GameObject& number = scene.CreateObject("Number");
        number.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
        number.AddComponent<engine::TextLabel3D>("25");
    });
    OpenWindow();
    RunFrames(10);  // meshes, pictures and text are made by now
    // Created only now, so that binds made while building resources are not counted, and followed
    // by a single frame, because the statistics it is compared with cover just the last one.
    GlCallCounter counter;
    RunFrames(1);

    const DrawStats& stats = runner_->Renderer().LastFrameStats();
    EXPECT_EQ(counter.Get().draws, stats.drawCalls);
    EXPECT_EQ(counter.Get().instances, stats.instances);
    EXPECT_EQ(counter.Get().stateCalls, stats.stateChanges);
    EXPECT_EQ(counter.Get().repeatedBinds, 0);
    // Shows that the renderer did drop redundant changes, so that zero repeats is not merely the
    // result of a frame that had none to drop.
    EXPECT_GT(stats.skippedStateChanges, 0);
    // ground, cubes, monster, mark, smoke (depth, then colour), particles, label
    EXPECT_EQ(stats.drawCalls, 8);
}

struct SeeThroughCase {
    const char* name;
    const char* mesh;
    const char* material;
    float alpha;
    int calls;  // the see-through pass's calls for the one copy
};

// WindowFixture is a test fixture already, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SeeThroughBatching : public WindowFixture, public ::testing::WithParamInterface<SeeThroughCase> {};

// Only what could show its own far side through itself (a solid model fading out, a closed
// see-through shell) draws its depth before its colour; sprays, rims and glows take one call.
TEST_P(SeeThroughBatching, OnlyWhatHidesItsOwnFarSideDrawsItsDepthFirst) {
    const SeeThroughCase& c = GetParam();
    LoadScene([&](engine::Scene& scene) {
        AddCamera(scene, {0.0f, 4.0f, -4.0f}, {0.0f, 0.5f, 0.0f});
        engine::GameObject& object = scene.CreateObject(c.name);
        object.AddComponent<engine::MeshHolder>(c.mesh);
        auto material = std::make_shared<engine::Material>(c.material, glm::vec4(0.8f, 0.3f, 0.2f, 1.0f));
        material->SetFloat("_alpha", c.alpha);
        object.AddComponent<engine::Renderer>(material);
    });
    OpenWindow();
    RunFrames(2);
    const DrawCallsByPass& passes = runner_->Renderer().LastFramePasses();
    EXPECT_EQ(passes.scene.seeThrough, c.calls);
    // The single copy belongs to one pass only: no see-through calls means one opaque call, and
    // any see-through call means none.
    EXPECT_EQ(passes.scene.opaque, c.calls == 0 ? 1 : 0);
}

// The cube shows that mesh, material and alpha decide together: opaque it needs no see-through
// call, at alpha 0.5 it needs depth and colour, and with the additive material it takes one call
// at either alpha, since adding light gives the same sum in any order. The open wave stays at one
// call even when fading.
INSTANTIATE_TEST_SUITE_P(
    Meshes, SeeThroughBatching,
    ::testing::Values(SeeThroughCase{"SolidModel", "Cube", "Lit", 1.0f, 0},
                      SeeThroughCase{"SolidModelFadingOut", "Cube", "Lit", 0.5f, 2},
                      SeeThroughCase{"SmokeShell", "Smoke", "Lit", 1.0f, 2},
                      SeeThroughCase{"BubbleShell", "BubbleShield", "Lit", 1.0f, 2},
                      SeeThroughCase{"OpenSplash", "WaterSplash", "Lit", 1.0f, 1},
                      SeeThroughCase{"OpenWaveFadingOut", "TidalWave", "Lit", 0.4f, 1},
                      SeeThroughCase{"GlowingRim", "WaterRing", "Lit", 1.0f, 1},
                      SeeThroughCase{"GlowingRoundDrops", "SprinklerSpray", "Lit", 1.0f, 2},
                      SeeThroughCase{"SolidModelWithAGlowingLook", "Cube", "UnlitAdditive", 1.0f, 1},
                      SeeThroughCase{"SolidModelGlowingAndFading", "Cube", "UnlitAdditive", 0.5f, 1}),
    [](const ::testing::TestParamInfo<SeeThroughCase>& info) { return std::string(info.param.name); });

// The HUD's texts and pictures, over several canvases, take one call; so do the floating numbers,
// however many, and each is still drawn where it is.
TEST_F(Batching, TextsAndPicturesOfAPassTakeOneCall) {
    const char* sprites[] = {"BarFrame", "Circle", "", "CoinIcon", "Ring"};
    const char* texts[] = {"LEVEL 3", "00:58", "Wave 5", "0045", "Monsters doused"};
    LoadScene([&](engine::Scene& scene) {
        AddCamera(scene, {0.0f, 5.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& number = scene.CreateObject("Number");
            number.GetTransform().SetPosition({-2.0f + static_cast<float>(i), 0.5f, static_cast<float>(i % 2)});
            number.AddComponent<engine::TextLabel3D>(std::to_string(10 + i * 7));
        }
        for (int canvasIndex = 0; canvasIndex < 2; ++canvasIndex) {
            engine::RectTransform& canvas = engine::RectTransform::Create(scene, "Canvas");
            canvas.GetGameObject().AddComponent<engine::Canvas>().SetSortOrder(canvasIndex);
            for (int i = 0; i < 5; ++i) {
                // Pictures and labels are created in turn, so drawing them in order would switch
                // between picture and text each time. Nothing overlaps: labels are 170 wide at
                // steps of 180, and the first canvas's row ends at 1640, below the second's start
                // at 1700.
                const glm::vec2 at{100.0f + 180.0f * static_cast<float>(i), 1500.0f + 200.0f * static_cast<float>(canvasIndex)};
                engine::RectTransform& picture = engine::RectTransform::Create(scene, "Picture", &canvas.GetTransform());
                picture.Place({0.0f, 0.0f}, at, {120.0f, 60.0f});
                picture.GetGameObject().AddComponent<engine::Image>(sprites[i]);
                engine::RectTransform& label = engine::RectTransform::Create(scene, "Label", &canvas.GetTransform());
                label.Place({0.0f, 0.0f}, at + glm::vec2(0.0f, 80.0f), {170.0f, 60.0f});
                label.GetGameObject().AddComponent<engine::TextLabel>(texts[i]).SetFontSize(30.0f);
            }
        }
    });
    OpenWindow();
    RunFrames(2);
    const DrawCallsByPass& passes = runner_->Renderer().LastFramePasses();
    EXPECT_EQ(passes.worldText, 1);
    // Ten pictures and ten labels on two canvases with different sort orders still make a single
    // call.
    EXPECT_EQ(passes.screenUi, 1);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // each number is white where its object is; each picture covers its rectangle's middle
        const glm::vec2 number = ScreenOf({-2.0f + static_cast<float>(i), 0.5f, static_cast<float>(i % 2)});
        int lit = 0;
        // Probes 41 points on a line through the number, since any one of them may fall between or
        // inside the digits. The background is black, so a white pixel can only come from text.
        for (int dx = -80; dx <= 80; dx += 4) {
            const Rgb c = PixelAtReference(number + glm::vec2(static_cast<float>(dx), 0.0f));
            lit += c.r > 150 && c.g > 150 && c.b > 150;
        }
        EXPECT_GT(lit, 0) << "the number is not drawn where its object is";
        // The first picture spans x 100 to 220, so 160 is halfway across; y 1506 is just above the
        // lower edge of the first canvas's row at 1500.
        const Rgb picture = PixelAtReference({160.0f + 180.0f * static_cast<float>(i), 1506.0f});
        EXPECT_GT(picture.r, 150) << picture;
    }
}

}  // namespace
}  // namespace frontend::testing
