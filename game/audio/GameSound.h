#pragma once

namespace game {

// The game's sound effects, by what they tell the player. The mixer holds them in this order.
enum class GameSound : int {
    Hose,           // water hitting a monster
    MonsterDoused,  // a monster put out
    FireDoused,     // a fire patch put out
    Coin,
    LevelUp,
    CardPicked,
    Hurt,           // the firefighter hit
    ShieldBurst,
    Rescue,
    Victory,
    Defeat,
    Purchase,       // a level bought in the shop
    Count
};

}  // namespace game
