#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// A version number of two to four dot-separated non-negative integers ("1.4", "1.4.2.7").
// Versions compare part by part from the left; where one runs out of parts first it is the lower,
// so 1.4 is lower than 1.4.0.
class VersionNumber {
public:
    // nullopt for anything else: fewer than two or more than four parts, an empty part, a sign,
    // a space, a part too large for 32 bits.
    static std::optional<VersionNumber> Parse(std::string_view text);

    const std::vector<uint32_t>& Parts() const { return parts_; }

    friend bool operator<(const VersionNumber& a, const VersionNumber& b);
    friend bool operator>=(const VersionNumber& a, const VersionNumber& b) { return !(a < b); }
    friend bool operator==(const VersionNumber& a, const VersionNumber& b) { return a.parts_ == b.parts_; }

private:
    std::vector<uint32_t> parts_;
};

}  // namespace game
