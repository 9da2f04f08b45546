/*
 * Converts the notification enums to fixed names and parses two of them back. The parsers compare
 * against ToString, so each name is spelled in one place; LocalNotificationService stores these
 * names in its file.
 */
#include "engine/platform/NotificationService.h"

namespace engine {

const char* ToString(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unknown: return "Unknown";
        case NotificationStatus::Scheduled: return "Scheduled";
        case NotificationStatus::Delivered: return "Delivered";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

const char* ToString(NotificationImportance importance) {
    switch (importance) {
        case NotificationImportance::None: return "None";
        case NotificationImportance::Low: return "Low";
        case NotificationImportance::Default: return "Default";
        case NotificationImportance::High: return "High";
    }
    return "?";
}

const char* ToString(LockScreenVisibility visibility) {
    switch (visibility) {
        case LockScreenVisibility::Secret: return "Secret";
        case LockScreenVisibility::Private: return "Private";
        case LockScreenVisibility::Public: return "Public";
    }
    return "?";
}

// A new enumerator has to be added to this list as well as to ToString; otherwise it would be
// saved by name and then refused on the next load.
std::optional<NotificationImportance> ParseNotificationImportance(std::string_view text) {
    for (auto value : {NotificationImportance::None, NotificationImportance::Low, NotificationImportance::Default,
                       NotificationImportance::High})
        if (text == ToString(value)) return value;
    return std::nullopt;
}

std::optional<LockScreenVisibility> ParseLockScreenVisibility(std::string_view text) {
    for (auto value : {LockScreenVisibility::Secret, LockScreenVisibility::Private, LockScreenVisibility::Public})
        if (text == ToString(value)) return value;
    // No default is chosen for unknown text; the caller decides.
    return std::nullopt;
}

}  // namespace engine
