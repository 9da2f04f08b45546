#pragma once

#include <functional>
#include <string>

#include "WeaponTestSupport.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/weapons/WeaponAOE.h"

namespace weapontest {

// The weapon scene with the bonus pairs the areas read (each at level 0: factor 1 until raised)
// and one level of each weapon past "not had", raised to it:
//   damage 1.2 and 1.1, attack speed 1.5 and 1.5, range 1.25 and 1.2 once raised;
//   bubble: damage 10, explosion area 2; frost: 1 bomb, damage 1 per tick, pool 3 s, ticks 1 s
//   apart, slow x0.5 for 2 s, range 3; sprinkler: damage 2 every 1 s, range factor 1.5;
//   tidal wave: damage 10; fairies: damage 10; hose: damage 2 every 1 s.
class AreaFixture : public WeaponSceneFixture {
public:
    AreaFixture() {
        using upgradetest::MakePermanentUpgrade;
        using upgradetest::MakeRunUpgrade;
        damage = &MakeRunUpgrade(engine, "Damage", {1.0f, 1.2f});
        damagePermanent = &MakePermanentUpgrade(engine, "DamagePermanent", {1.0f, 1.1f});
        attackSpeed = &MakeRunUpgrade(engine, "AttackSpeed", {1.0f, 1.5f});
        attackSpeedPermanent = &MakePermanentUpgrade(engine, "AttackSpeedPermanent", {1.0f, 1.5f});
        range = &MakeRunUpgrade(engine, "Range", {1.0f, 1.25f});
        rangePermanent = &MakePermanentUpgrade(engine, "RangePermanent", {1.0f, 1.2f});

        bubble = &Weapon<game::UpgradeDataWeaponBubble>("Bubble", [](auto& level) {
            level.m_HP = 20;
            level.m_Cooldown = 5;
            level.m_Damage = 10;
        });
        bubble->m_ExplosionArea = 2;
        frost = &Weapon<game::UpgradeDataWeaponNitrogenBomb>("Frost", [](auto& level) {
            level.m_Bombs = 1;
            level.m_Cooldown = 4;
            level.m_Damage = 1;
            level.m_PoolDuration = 3;
            level.m_SlowMultiplier = 0.5f;
        });
        frost->m_DamageInterval = 1;
        frost->m_SlowEffectDuration = 2;
        frost->m_Range = 3;
        sprinkler = &Weapon<game::UpgradeDataWeaponSprinkler>("Sprinkler", [](auto& level) {
            level.m_AttackInterval = 1;
            level.m_Damage = 2;
            level.m_Range = 1.5f;
        });
        tsunami = &Weapon<game::UpgradeDataWeaponTsunami>("Tsunami", [](auto& level) {
            level.m_Damage = 10;
            level.m_Cooldown = 5;
        });
        fairy = &Weapon<game::UpgradeDataWeaponOceanFairyFixed>("Fairy", [](auto& level) {
            level.m_Fairies = 1;
            level.m_Damage = 10;
            level.m_DamageInterval = 0.5f;
            level.m_Cooldown = 1;
            level.m_TimeAttacking = 2;
        });
        hose = &Weapon<game::UpgradeDataWeaponWaterHose>("Hose", [](auto& level) {
            level.m_Projectiles = 1;
            level.m_AttackInterval = 1;
            level.m_Damage = 2;
        });
    }

    // A weapon table of "not had" and one level, at that level.
    template <class Asset, class Configure>
    Asset& Weapon(const std::string& name, Configure configure) {
        auto& asset = engine.Assets().Create<Asset>(name);
        typename Asset::UpgradeItem none;
        typename Asset::UpgradeItem first;
        configure(first);
        none.m_Damage = 0;
        asset.m_Levels = {none, first};
        asset.Upgrade();
        return asset;
    }

    void RaiseBonuses() {
        for (game::UpgradeDataBase* bonus : std::initializer_list<game::UpgradeDataBase*>{
                 damage, damagePermanent, attackSpeed, attackSpeedPermanent, range, rangePermanent})
            bonus->Upgrade();
    }

    // Registers an area template: a trigger sphere of radius 1 with its tracker and the kind,
    // which `configure` wires.
    template <class Kind>
    void RegisterArea(const std::string& name, std::function<void(Kind&)> configure, engine::vec3 scale = vec3(1.0f)) {
        resources().RegisterTemplate(name, [this, configure, scale](engine::GameObject& root) {
            root.GetTransform().SetLocalScale(scale);
            auto& body = root.AddComponent<engine::Rigidbody>();
            body.SetKinematic(true);
            body.SetUseGravity(false);
            root.AddComponent<engine::SphereCollider>(1.0f).SetTrigger(true);
            root.AddComponent<game::WeaponTarget>();
            auto& area = root.AddComponent<Kind>();
            area.m_GamePaused = &paused;
            configure(area);
        });
    }
    // An area of the template, from the pool, at `position`.
    template <class Kind>
    Kind* PlaceArea(const std::string& name, vec3 position = vec3(0.0f)) {
        auto* templ = resources().Load<Kind>(name);
        engine::GameObject* object = templ ? templ->GetFromPool() : nullptr;
        if (!object) return nullptr;
        object->GetTransform().SetPosition(position);
        return object->GetComponent<Kind>();
    }

    game::UpgradeDataPassive* damage = nullptr;
    game::UpgradeDataPermanentPassive* damagePermanent = nullptr;
    game::UpgradeDataPassive* attackSpeed = nullptr;
    game::UpgradeDataPermanentPassive* attackSpeedPermanent = nullptr;
    game::UpgradeDataPassive* range = nullptr;
    game::UpgradeDataPermanentPassive* rangePermanent = nullptr;
    game::UpgradeDataWeaponBubble* bubble = nullptr;
    game::UpgradeDataWeaponNitrogenBomb* frost = nullptr;
    game::UpgradeDataWeaponSprinkler* sprinkler = nullptr;
    game::UpgradeDataWeaponTsunami* tsunami = nullptr;
    game::UpgradeDataWeaponOceanFairyFixed* fairy = nullptr;
    game::UpgradeDataWeaponWaterHose* hose = nullptr;
};

// Counts the hits an enemy takes.
struct HitCounter {
    explicit HitCounter(game::EnemyBase& enemy)
        : subscription(enemy.OnTakeDamage.Connect([this](game::EnemyBase*) { ++hits; })) {}
    int hits = 0;
    engine::Subscription subscription;
};

}  // namespace weapontest
