/*
 * Draws one label per case for several frames and counts the text renderer's log lines, to check
 * odd fonts, sizes and bytes. The tests judge the log and the fact that the frames complete; they
 * do not look at pixels. Each case carries its label settings along with the warning it should
 * cause, if there is one.
 */
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/frontend/WindowFixture.h"

namespace frontend::testing {
namespace {

struct LabelCase {
    const char* name;
    std::string text;
    std::string font;
    float size;
    const char* warning;  // the one warning expected over all frames, or nullptr
};

class TextDrawing : public WindowFixture, public ::testing::WithParamInterface<LabelCase> {};

// Bad labels draw what they can and say what is wrong once, not every frame.
TEST_P(TextDrawing, ABadLabelIsToldOnceAndTheFrameGoesOn) {
    const LabelCase& c = GetParam();
    LoadScene([&](engine::Scene& scene) {
        engine::RectTransform& canvas = engine::RectTransform::Create(scene, "Canvas");
        canvas.GetGameObject().AddComponent<engine::Canvas>();
        engine::RectTransform& rect = engine::RectTransform::Create(scene, "Label", &canvas.GetTransform());
        rect.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 300.0f});
        auto& label = rect.GetGameObject().AddComponent<engine::TextLabel>(c.text);
        label.SetFont(c.font);
        label.SetFontSize(c.size);
    });
    // Capture starts before the window opens, so a warning given while the first frame is prepared
    // is counted too.
    engine::LogCapture log;
    OpenWindow();
    RunFrames(5);
    size_t textWarnings = 0;
    // Adds one for each line with the renderer's tag, whatever it says, so an unexpected warning
    // fails a case as surely as a repeated one.
    for (const auto& line : log.Lines()) textWarnings += line.text.find("[TextRenderer]") != std::string::npos;
    if (c.warning) {
        EXPECT_EQ(textWarnings, 1u);
        EXPECT_TRUE(log.Contains(c.warning));
    } else {
        EXPECT_EQ(textWarnings, 0u);
    }
}

// Only unknown font names expect a warning. Extreme sizes, invalid UTF-8 and wrapped text must
// pass in silence, and "Bold" must be found by its name.
INSTANTIATE_TEST_SUITE_P(
    Labels, TextDrawing,
    ::testing::Values(LabelCase{"Plain", "0042", "", 48.0f, nullptr},
                      LabelCase{"BoldByName", "WAVE 3", "Bold", 48.0f, nullptr},
                      LabelCase{"UnknownFont", "0042", "NoSuchFont", 48.0f, "No font 'NoSuchFont'"},
                      LabelCase{"FontNameIsNotAPath", "0042", "../../../../etc/passwd", 48.0f, "No font '../../../../etc/passwd'"},
                      LabelCase{"HugeSize", "8", "", 100000.0f, nullptr},
                      LabelCase{"TinySize", "tiny", "", 0.01f, nullptr},
                      LabelCase{"BrokenUtf8", std::string("bad \xff\xfe text"), "", 48.0f, nullptr},
                      LabelCase{"ManyLines", "one\ntwo\nthree words that wrap inside the box", "", 60.0f, nullptr}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace frontend::testing
