#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class NotificationStatus { Unknown, Scheduled, Delivered };
enum class NotificationImportance { None, Low, Default, High };
enum class LockScreenVisibility { Secret, Private, Public };

const char* ToString(NotificationStatus status);
const char* ToString(NotificationImportance importance);
const char* ToString(LockScreenVisibility visibility);
std::optional<NotificationImportance> ParseNotificationImportance(std::string_view text);
std::optional<LockScreenVisibility> ParseLockScreenVisibility(std::string_view text);

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool enableVibration = false;
    bool enableLights = false;
    bool canShowBadge = false;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;

    bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::chrono::system_clock::time_point fireTime;
    bool autoCancel = false;  // removed when the user taps it

    bool operator==(const Notification&) const = default;
};

// The phone's local notifications: a schedule kept by the device, outside the game, that
// survives the game being closed. Notifications are addressed by the identifier the game gives
// them; sending with an identifier already in use replaces that notification.
// The changing operations answer false (with a logged reason) when nothing was changed.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual NotificationStatus GetStatus(int id) const = 0;
    virtual bool Cancel(int id) = 0;
    virtual bool RegisterChannel(const NotificationChannel& channel) = 0;
    virtual bool Send(int id, const Notification& notification, const std::string& channelId) = 0;
};

}  // namespace engine
