#pragma once

namespace content {

// Names of the meshes and pictures the front end draws. Enemies use their own name as their mesh.
struct MeshNames {
    static constexpr const char* c_Firefighter = "Firefighter";
    static constexpr const char* c_FirefighterHat = "FirefighterHat";
    static constexpr const char* c_FigureRig = "Figure";  // the animation set of the firefighter
    static constexpr const char* c_Ground = "Ground";
    static constexpr const char* c_StageBounds = "StageBounds";
    static constexpr const char* c_Outskirts = "Outskirts";  // the land beyond the walls
    static constexpr const char* c_FireTrail = "FireTrail";
    static constexpr const char* c_FloorBurned = "FloorBurned";
    static constexpr const char* c_Coin = "Coin";
    static constexpr const char* c_EnemyProjectile = "EnemyProjectile";
    static constexpr const char* c_Smoke = "Smoke";
    static constexpr const char* c_Hose = "Hose";
    static constexpr const char* c_WaterJet = "WaterJet";  // one drop of a stream, flying along +z
    static constexpr const char* c_WaterSplash = "WaterSplash";
    static constexpr const char* c_WetFloor = "WetFloor";
    static constexpr const char* c_WaterRing = "WaterRing";  // the rim of an area the water covers
    static constexpr const char* c_Building = "Building";    // a house, 4 wide and deep, door toward +z
    static constexpr const char* c_Civilian = "Civilian";
    static constexpr const char* c_Sprinkler = "Sprinkler";
    static constexpr const char* c_SprinklerSpray = "SprinklerSpray";  // a fan of spray over a disc of radius 1
    static constexpr const char* c_NitrogenBomb = "NitrogenBomb";
    static constexpr const char* c_FrostArea = "FrostArea";
    static constexpr const char* c_WaveRing = "WaveRing";  // a ring wall of water of radius 1
    static constexpr const char* c_Fairy = "Fairy";
    static constexpr const char* c_BubbleShield = "BubbleShield";

    // HUD pictures.
    static constexpr const char* c_CoinIcon = "CoinIcon";
    static constexpr const char* c_BarFrame = "BarFrame";
    static constexpr const char* c_BarFill = "BarFill";
    static constexpr const char* c_DamageOverlay = "DamageOverlay";
    static constexpr const char* c_Vignette = "Vignette";
    static constexpr const char* c_Arrow = "Arrow";  // pointing up
    static constexpr const char* c_Circle = "Circle";
    static constexpr const char* c_Ring = "Ring";
};

}  // namespace content
