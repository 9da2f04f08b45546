#pragma once

#include <filesystem>

#include "content/EnemyTuning.h"
#include "content/PlayerTuning.h"
#include "content/SceneryTuning.h"
#include "content/WeaponTuning.h"
#include "game/data/GameData.h"

namespace content {

// Everything the scene and the templates are assembled from: the game's data assets and the
// content's own numbers, all read and checked at start.
struct ContentData {
    std::filesystem::path directory;
    game::GameData game;
    EnemiesFile enemies;
    PlayerTuning player;
    SceneryFile scenery;
    WeaponsFile weapons;
};

}  // namespace content
