#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"

namespace game {

class EnemyBase;
class JsonEntry;

// One kind of enemy in a wave and how many of it come.
class EnemyInfo {
public:
    // The names are the resource paths of the enemy templates.
    enum class EnemyName : int32_t {
        Firespire = 0,
        Firespire_Fast = 1,
        Firespire_Brute = 2,
        Firespire_Boss = 3,
        Flamering = 4,
        Bombstill = 5,
        Bombirat = 6,
        FirePillar = 7,
        Sparky = 8,
        Ember = 9,
    };
    static constexpr int c_EnemyNameCount = 10;

    static std::string_view NameOf(EnemyName enemy);  // "" for a value outside the list
    static std::optional<EnemyName> Parse(std::string_view name);
    // The name in a data file's text field; reports "unknown enemy 'x'" for one outside the list.
    static std::optional<EnemyName> Read(const JsonEntry& entry);

    EnemyName m_Enemy = EnemyName::Firespire;
    int32_t m_Quantity = 0;

    EnemyName Enemy() const { return m_Enemy; }
    int32_t Quantity() const { return m_Quantity; }
    // The enemy's resource path.
    std::string_view Name() const { return NameOf(m_Enemy); }

    // The template object at the enemy's resource path, asked of the resources at every call (the
    // loader logs a missing one); nullptr when there is none.
    engine::GameObject* TemplateObject() const;

    // The template's EnemyBase, loaded by the enemy's name at every call; nullptr when there is
    // no template or it carries no EnemyBase.
    EnemyBase* Template() const;

    // The component of type T on the template's root.
    template <class T>
    T* TemplateAs() const {
        engine::GameObject* object = TemplateObject();
        return object ? object->GetComponent<T>() : nullptr;
    }
};

}  // namespace game
