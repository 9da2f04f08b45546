#pragma once

namespace content {

// The physics layers of the game scene and who meets whom. Fire patches come in their thousands,
// so they, the shots and the pick-ups meet the firefighter only; monsters crowd each other and
// the firefighter but pass through the stage walls and never touch the floor (they are placed on
// it and have no gravity), so a monster placed outside the walls can still come in. The weapons'
// triggers meet the monsters and the patches, which they aim at and put out.
struct PhysicsLayers {
    static constexpr int c_Default = 0;
    static constexpr int c_Ground = 8;
    static constexpr int c_Player = 9;
    static constexpr int c_Enemy = 10;
    static constexpr int c_Projectile = 11;
    static constexpr int c_FirePatch = 12;
    static constexpr int c_Collectable = 13;
    static constexpr int c_Bounds = 14;
    static constexpr int c_Effect = 15;  // scorch marks, smoke, numbers: no colliders
    static constexpr int c_Weapon = 16;  // the weapons' reach and the areas their water covers

    // Writes the collision matrix of the game's layers (a process-wide engine setting).
    static void Configure();
};

}  // namespace content
