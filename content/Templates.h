/*
 * Gathers the resource paths of the templates and declares the functions that register them, split
 * into effects, enemies, sceneries and weapons. A template is found again only by the path it was
 * registered under, so code on both sides should take the path from TemplatePaths instead of
 * writing the string out. The functions take the content data as a shared pointer to const, so a
 * builder can hold on to it and read it later without changing it.
 */
#pragma once

#include <memory>
#include <string>

#include "content/ContentData.h"

namespace engine {
class Resources;
}

namespace content {

// Resource paths of the templates besides the enemies (which sit under their own names) and the
// sceneries (under the names the stages give).
struct TemplatePaths {
    // A new path must differ from the others here and also from the names of enemies and
    // sceneries, which are resource paths too.
    static constexpr const char* c_Coin = "Coin";
    static constexpr const char* c_FloorBurned = "FloorBurned";
    static constexpr const char* c_Smoke = "Smoke";
    static constexpr const char* c_EnemyDeath = "EnemyDeath";
    static constexpr const char* c_CoinCollect = "CoinCollect";
    static constexpr const char* c_FloatingText = "FloatingText";
    static constexpr const char* c_BombBlast = "BombBlast";
    // The water hose's parts.
    static constexpr const char* c_WaterJet = "WaterJet";
    static constexpr const char* c_WaterSplash = "WaterSplash";
    static constexpr const char* c_WaterSpray = "WaterSpray";
    static constexpr const char* c_WetFloor = "WetFloor";
    static constexpr const char* c_WaterHoseDamage = "WaterHoseDamage";
    // The other water weapons' parts.
    static constexpr const char* c_NitrogenBomb = "NitrogenBomb";
    static constexpr const char* c_FrostPool = "FrostPool";
    static constexpr const char* c_FrostBurst = "FrostBurst";
    static constexpr const char* c_Fairy = "Fairy";
    static constexpr const char* c_FairyStrike = "FairyStrike";
    static constexpr const char* c_FairySparkle = "FairySparkle";
    // ShieldBurst is the area that hurts and ShieldBurstSpray only its particles; ReviveBlast and
    // ReviveGlow are divided in the same way.
    static constexpr const char* c_ShieldBurst = "ShieldBurst";
    static constexpr const char* c_ShieldBurstSpray = "ShieldBurstSpray";
    static constexpr const char* c_ReviveBlast = "ReviveBlast";
    static constexpr const char* c_ReviveGlow = "ReviveGlow";

    // "Firespire_Trail", "Ember_Projectile".
    static std::string TrailOf(std::string_view enemy);
    static std::string ProjectileOf(std::string_view enemy);
    // "Bombstill_Explosion".
    static std::string ExplosionOf(std::string_view enemy);
};

void RegisterEffectTemplates(engine::Resources& resources, std::shared_ptr<const ContentData> data);
void RegisterEnemyTemplates(engine::Resources& resources, std::shared_ptr<const ContentData> data);
void RegisterSceneryTemplates(engine::Resources& resources, std::shared_ptr<const ContentData> data);
void RegisterWeaponTemplates(engine::Resources& resources, std::shared_ptr<const ContentData> data);

}  // namespace content
