#pragma once

#include <optional>
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "game/upgrades/RarityLevel.h"

namespace engine {
struct Picture;
}

namespace game {

// An upgrade: a weapon or passive bonus taken at level-up, or a permanent bonus bought in the shop.
// Level 0 is the upgrade before it was ever taken; each Upgrade raises it by one up to the maximum.
class UpgradeDataBase : public engine::DataAsset {
public:
    using engine::DataAsset::DataAsset;

    // Raised after each level increase.
    engine::Event<> OnUpgraded;

    std::string m_Title;     // shown on cards and sent to analytics
    std::string m_IconName;  // resource path of the icon picture

    const std::string& Title() const { return m_Title; }
    const std::string& IconName() const { return m_IconName; }
    // The icon picture, loaded from the resource path m_IconName at every read; nullopt (with the
    // error "Resource not found: ...") when no picture is there.
    std::optional<engine::Picture> Icon() const;

    bool IsNew() const { return Level() == 0; }
    virtual int Level() const { return level_; }
    virtual bool IsAtMaxLevel() const = 0;
    // Tickets in the level-up draw and the card it is shown on; only run upgrades have them.
    virtual int ChanceToSort() const { return 0; }
    virtual RarityLevel Rarity() const { return RarityLevel::COMMON; }
    virtual std::string GetNextLevelBonusDescription() const { return {}; }
    // Whether the level lives in stored settings (a bought upgrade) rather than in the asset.
    virtual bool IsLevelStored() const { return false; }

    // One level up and OnUpgraded; at the maximum an error line and nothing else.
    void Upgrade();
    // Back to level 0, quietly.
    void Reset();

protected:
    virtual void SetLevel(int level) { level_ = level; }

private:
    int level_ = 0;
};

}  // namespace game
