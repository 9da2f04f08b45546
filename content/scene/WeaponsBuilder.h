#pragma once

#include "content/ContentData.h"
#include "content/scene/PlayerBuilder.h"

namespace engine {
class GameObject;
class Image;
class Scene;
}  // namespace engine

namespace game {
class PlayerRevive;
class PlayerShield;
class WeaponDamageTally;
class WeaponNitrogenBomb;
class WeaponOceanFairyFixed;
class WeaponTsunami;
class WeaponWaterHose;
}  // namespace game

namespace content {

// The firefighter's water weapons, the grant of the starting one (and of the bought bonus ones)
// when a run starts, the revive, and the tally of damage per weapon.
struct WeaponParts {
    game::WeaponWaterHose* hose = nullptr;
    engine::GameObject* sprinkler = nullptr;
    game::WeaponNitrogenBomb* nitrogenBomb = nullptr;
    game::WeaponTsunami* tsunami = nullptr;
    game::WeaponOceanFairyFixed* fairies = nullptr;
    game::PlayerShield* shield = nullptr;
    game::PlayerRevive* revive = nullptr;
    game::WeaponDamageTally* tally = nullptr;
};

// The hose: a nozzle on the firefighter that aims at what comes near, hidden until the run grants
// it, its jets made from the jet template as it levels up. The other weapons hang on the
// firefighter the same way, each hidden until its first level.
WeaponParts BuildWeapons(engine::Scene& scene, const ContentData& data, const PlayerParts& player);

// The shield's bar on the head-up display.
void ShowShieldOnHud(const WeaponParts& weapons, engine::GameObject* bar, engine::Image* fill);

}  // namespace content
