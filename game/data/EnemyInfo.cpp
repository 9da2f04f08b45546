/*
 * Translates between enemy values, names and templates through a single name table. Reading a data
 * file goes from text through Parse to a value; asking for a template goes from the value through
 * NameOf to a resource path, then to the loaded object and its EnemyBase.
 */
#include "game/data/EnemyInfo.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/Engine.h"
#include "game/data/JsonReader.h"
#include "game/enemies/EnemyBase.h"

namespace game {

namespace {
// The position in the table is the enum value, so index 3 must stay Firespire_Boss; both
// directions rely on it.
constexpr std::array<std::string_view, EnemyInfo::c_EnemyNameCount> c_Names = {
    "Firespire", "Firespire_Fast", "Firespire_Brute", "Firespire_Boss", "Flamering",
    "Bombstill", "Bombirat",       "FirePillar",      "Sparky",         "Ember",
};
}  // namespace

std::string_view EnemyInfo::NameOf(EnemyName enemy) {
    auto index = static_cast<int32_t>(enemy);
    // A value cast from an outside number could index past the table; it gets an empty name, which
    // TemplateObject logs.
    if (index < 0 || index >= c_EnemyNameCount) return {};
    return c_Names[static_cast<size_t>(index)];
}

std::optional<EnemyInfo::EnemyName> EnemyInfo::Parse(std::string_view name) {
    for (size_t i = 0; i < c_Names.size(); ++i)
        if (c_Names[i] == name) return static_cast<EnemyName>(i);
    return std::nullopt;
}

std::optional<EnemyInfo::EnemyName> EnemyInfo::Read(const JsonEntry& entry) {
    auto text = entry.Text();
    if (!text) return std::nullopt;
    auto name = Parse(*text);
    if (!name) entry.Report(fmt::format("unknown enemy '{}'", *text));
    return name;
}

engine::GameObject* EnemyInfo::TemplateObject() const {
    std::string_view path = Name();
    if (path.empty()) {
        engine::Log::Error("[EnemyInfo] Enemy value {} has no template name", static_cast<int32_t>(m_Enemy));
        return nullptr;
    }
    return engine::Engine::Get().GetResources().Load(path);
}

EnemyBase* EnemyInfo::Template() const {
    engine::GameObject* object = TemplateObject();
    if (!object) return nullptr;
    EnemyBase* enemy = object->GetComponent<EnemyBase>();
    if (!enemy) engine::Log::Error("[EnemyInfo] Template {} has no EnemyBase", Name());
    return enemy;
}

}  // namespace game
