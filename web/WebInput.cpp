/*
 * Turns browser events into calls on the PointerInput that a WebInput refers to. The constructor
 * and destructor both go through Listen, which sets or clears the same registrations. The object's
 * own address travels as the callbacks' user data, so it must stay in place while they are
 * registered. What a handler returns decides whether the browser's default action is suppressed.
 */
#include "web/WebInput.h"

#include <emscripten/html5.h>

namespace web {

namespace {

// Reads the canvas-relative fields because moves and releases are registered on the window, where
// target coordinates would not be measured from the canvas.
glm::vec2 CanvasPoint(const EmscriptenMouseEvent& e) {
    return {static_cast<float>(e.canvasX), static_cast<float>(e.canvasY)};
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    // A move is let through whatever the field holds, since it names the button that changed and a
    // move changes none.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;  // the left button only
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN: return input.Pointer().MouseDown(CanvasPoint(*e));
        case EMSCRIPTEN_EVENT_MOUSEUP: return input.Pointer().MouseUp(CanvasPoint(*e));
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            input.Pointer().MouseMove(CanvasPoint(*e));
            return EM_FALSE;  // the page sees moves too
        default: return EM_FALSE;
    }
}

// The identifier keeps fingers apart from start to end. Target coordinates fit here because every
// touch callback is registered on the canvas itself.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event lists the other fingers too. With two down and one moving, only the moving one
        // is passed on.
        if (!t.isChanged) continue;
        const glm::vec2 point(static_cast<float>(t.targetX), static_cast<float>(t.targetY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: input.Pointer().TouchDown(t.identifier, point); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: input.Pointer().TouchMove(t.identifier, point); break;
            default: input.Pointer().TouchUp(t.identifier, point); break;  // ended or cancelled
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made from the touch
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    // The code names the key's physical place, not the letter it types, so W, A, S and D keep
    // their positions on other keyboard layouts. A key outside the table is left to the browser.
    const auto key = WebInput::KeyFor(e->code);
    if (!key) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        // A held key sends further keydown events; the flag lets the receiver tell them from a
        // fresh press.
        input.Pointer().KeyDown(*key, e->repeat != 0);
    } else {
        input.Pointer().KeyUp(*key);
    }
    return EM_TRUE;  // arrows and space would scroll the page
}

// Hands the page's events to `input`, or stops handing them (null).
void Listen(const char* canvas, WebInput* input) {
    // A null callback removes the registration, so one list of calls serves for both starting and
    // stopping.
    const auto mouse = input ? OnMouse : nullptr;
    const auto touch = input ? OnTouch : nullptr;
    const auto key = input ? OnKey : nullptr;
    emscripten_set_mousedown_callback(canvas, input, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(canvas, input, EM_TRUE, touch);
    emscripten_set_touchmove_callback(canvas, input, EM_TRUE, touch);
    emscripten_set_touchend_callback(canvas, input, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(canvas, input, EM_TRUE, touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, key);
}

}  // namespace

// Registers in the body, once both members are set, because the handlers reach the pointer input
// through this object.
WebInput::WebInput(frontend::PointerInput& pointer, std::string canvasSelector)
    : pointer_(pointer), canvas_(std::move(canvasSelector)) {
    Listen(canvas_.c_str(), this);
}

// Must clear the window's callbacks as well as the canvas's, or a later event would arrive with a
// pointer to a destroyed object.
WebInput::~WebInput() { Listen(canvas_.c_str(), nullptr); }

// Compares exactly, case included, and takes the first match. "Digit1" and "Numpad1" both give
// Key::Digit1, while "KeyQ" gives nothing.
std::optional<engine::Key> WebInput::KeyFor(std::string_view code) {
    using engine::Key;
    struct Entry {
        std::string_view code;
        Key key;
    };
    static constexpr Entry c_Keys[] = {
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down},
        {"KeyW", Key::W},         {"KeyA", Key::A},           {"KeyS", Key::S},     {"KeyD", Key::D},
        {"KeyU", Key::U},         {"KeyC", Key::C},           {"Escape", Key::Escape},
        {"Space", Key::Space},    {"Enter", Key::Enter},      {"NumpadEnter", Key::Enter},
        {"Digit1", Key::Digit1},  {"Digit2", Key::Digit2},    {"Digit3", Key::Digit3},
        {"Numpad1", Key::Digit1}, {"Numpad2", Key::Digit2},   {"Numpad3", Key::Digit3},
    };
    for (const Entry& entry : c_Keys)
        if (entry.code == code) return entry.key;
    return std::nullopt;
}

}  // namespace web
