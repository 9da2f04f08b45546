#pragma once

#include <string>

namespace game {

// Base of the record that describes one level of an upgrade.
class UpgradeDataItem {
public:
    virtual ~UpgradeDataItem() = default;
    UpgradeDataItem() = default;
    UpgradeDataItem(const UpgradeDataItem&) = default;
    UpgradeDataItem& operator=(const UpgradeDataItem&) = default;

    virtual std::string GetDescription(const UpgradeDataItem& /*other*/) const { return {}; }
};

}  // namespace game
