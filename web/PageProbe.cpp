/*
 * Reports the live scene to the page as JSON text. The exported functions look up the current
 * game, take its active scene and view layout where they need them, and hand them to PageProbe,
 * which builds the value and dumps it through Reply. Element boxes and object positions both pass
 * through ReferenceToPage, so they share one coordinate system. Without a game the exported
 * functions answer a fixed JSON text, not null.
 */
#include "web/PageProbe.h"

#include <algorithm>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "frontend/ViewLayout.h"
#include "web/WebGame.h"

namespace web {

namespace {

// Adds an entry when the object has a RectTransform, then goes down into the children either way,
// so a plain node in between doesn't hide the elements below it. The list is flat, with a parent
// ahead of its children.
void AddElements(const engine::Transform& transform, const frontend::ViewLayout& layout, nlohmann::json& out) {
    const engine::GameObject& object = transform.GetGameObject();
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        // The box starts inside out, so the first corner replaces both bounds. Taking the least
        // and greatest of the converted corners gives an upright box even for a rotated element,
        // and it also absorbs the turned-over y axis.
        glm::vec2 low(1e9f), high(-1e9f);
        for (const glm::vec2& corner : rect->CanvasCorners()) {
            const glm::vec2 page = PageProbe::ReferenceToPage(layout, corner);
            low = glm::min(low, page);
            high = glm::max(high, page);
        }
        nlohmann::json element = {{"name", object.Name()},
                                  {"active", object.ActiveInHierarchy()},
                                  {"x", low.x},
                                  {"y", low.y},
                                  {"width", high.x - low.x},
                                  {"height", high.y - low.y}};
        if (const auto* label = object.GetComponent<engine::TextLabel>()) element["text"] = label->Text();
        // The key exists only for objects with a Selectable. An inactive object answers false even
        // if its Selectable is interactable.
        if (const auto* selectable = object.GetComponent<engine::Selectable>())
            element["pressable"] = object.ActiveInHierarchy() && selectable->IsInteractable();
        out.push_back(std::move(element));
    }
    for (const engine::Transform* child : transform.Children()) AddElements(*child, layout, out);
}

// Dumps on one line. Invalid UTF-8 becomes the replacement character, where the library's default
// handler would throw.
std::string Reply(const nlohmann::json& value) {
    // broken text in a label must not stop the answer
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Goes through drawable pixels, then divides by the pixels per point and turns y over. With a
// drawable of 1600 by 1200 on 800 by 600 points, a reference point that lands on pixel (400, 300)
// becomes (200, 450), since (1200 - 300) / 2 is 450.
glm::vec2 PageProbe::ReferenceToPage(const frontend::ViewLayout& layout, glm::vec2 reference) {
    const glm::vec2 drawable = layout.ReferenceToDrawable(reference);
    // The drawable size becomes float before the division, so a ratio such as 1200 / 800 stays
    // 1.5.
    const glm::vec2 pixelsPerPoint = glm::vec2(layout.Drawable()) / layout.Points();
    return {drawable.x / pixelsPerPoint.x, (static_cast<float>(layout.Drawable().y) - drawable.y) / pixelsPerPoint.y};
}

std::string PageProbe::Elements(const engine::Scene& scene, const frontend::ViewLayout& layout) {
    // Made an array from the start, so a scene with no matching canvas dumps as [] and not as
    // null.
    nlohmann::json out = nlohmann::json::array();
    for (const engine::Canvas* canvas : engine::Canvas::ActiveRootCanvases(scene)) {
        if (canvas->Mode() != engine::Canvas::RenderMode::ScreenSpace) continue;
        AddElements(canvas->GetTransform(), layout, out);
    }
    return Reply(out);
}

std::string PageProbe::Object(const engine::Scene& scene, const frontend::ViewLayout& layout, const std::string& name) {
    const engine::GameObject* object = scene.Find(name);
    if (!object) return Reply({{"found", false}});
    const glm::vec3 p = object->GetTransform().Position();
    nlohmann::json out = {{"found", true}, {"active", object->ActiveInHierarchy()}, {"position", {p.x, p.y, p.z}}};
    // The "page" key is left out when there is no main camera, so a reader has to check for it.
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const glm::vec3 screen = camera->WorldToScreenPoint(p);
        const glm::vec2 page = ReferenceToPage(layout, {screen.x, screen.y});
        out["page"] = {page.x, page.y};
    }
    return Reply(out);
}

std::string PageProbe::State(const WebGame& game) {
    const engine::Engine& engine = game.GetEngine();
    const glm::ivec2 drawable = game.Canvas().DrawableSize();
    return Reply({{"frame", engine.FrameCount()},
                  {"time", engine.Time()},
                  {"applicationPaused", engine.ApplicationPaused()},
                  {"drawable", {drawable.x, drawable.y}},
                  {"pixelRatio", game.Canvas().PixelRatio()}});
}

}  // namespace web

// The page reads these through Module.ccall; each answer stays valid until the next call.
extern "C" {

// The static string keeps the characters alive after the return. Each exported function has its
// own, so asking one doesn't disturb an answer from another.
EMSCRIPTEN_KEEPALIVE const char* douse_probe_elements() {
    static std::string answer;
    web::WebGame* game = web::CurrentGame();
    const engine::Scene* scene = game ? game->GetEngine().ActiveScene() : nullptr;
    answer = scene ? web::PageProbe::Elements(*scene, game->View().Layout()) : "[]";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* douse_probe_object(const char* name) {
    static std::string answer;
    web::WebGame* game = web::CurrentGame();
    const engine::Scene* scene = game ? game->GetEngine().ActiveScene() : nullptr;
    // The name is tested before the call because building a std::string from a null pointer is
    // undefined.
    answer = scene && name ? web::PageProbe::Object(*scene, game->View().Layout(), name) : "{\"found\":false}";
    return answer.c_str();
}

// Needs no active scene, only a game; an empty object means there is none yet.
EMSCRIPTEN_KEEPALIVE const char* douse_probe_state() {
    static std::string answer;
    web::WebGame* game = web::CurrentGame();
    answer = game ? web::PageProbe::State(*game) : "{}";
    return answer.c_str();
}

}  // extern "C"
