/*
 * Parses version texts into lists of numbers and orders them. Parse cuts the text at each dot, and
 * one bad part rejects the whole.
 */
#include "game/VersionNumber.h"

#include <charconv>

namespace game {

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
    VersionNumber version;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // A leading, trailing or doubled dot ends up here: in "1.4." the part after the last dot
        // is empty.
        if (part.empty()) return std::nullopt;
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        uint32_t value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // 4294967295 still fits; 4294967296 is out of range and refuses the text.
        if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
        version.parts_.push_back(value);
        if (version.parts_.size() > 4) return std::nullopt;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (version.parts_.size() < 2) return std::nullopt;
    return version;
}

bool operator<(const VersionNumber& a, const VersionNumber& b) {
    // lexicographic: the first differing part decides; a version that runs out first is lower
    return a.parts_ < b.parts_;
}

}  // namespace game
