#pragma once

#include <chrono>
#include <string>

#include "engine/platform/NotificationService.h"
#include "engine/platform/WallClock.h"

namespace game {

// Keeps three reminders scheduled on the device, one, two and three days after the game was last
// loaded, so a player who plays every day never gets one. No state of its own: the schedule lives
// in the device's notification service.
class LocalNotificationHelper {
public:
    enum class NotificationID : int { D1 = 0, D2 = 1, D3 = 2 };
    static constexpr int c_NotificationCount = 3;

    static constexpr const char* c_Title = "Fire is spreading!";
    static constexpr const char* c_Text = "Come help extinguish the flames!";
    static constexpr const char* c_SmallIcon = "icon_0";
    static constexpr const char* c_ChannelId = "default_id";
    static constexpr const char* c_ChannelName = "default";
    static constexpr const char* c_ChannelDescription = "default channel";

    // Cancels the pending reminders, then schedules D1, D2 and D3 at the same local time of day
    // one, two and three days from now.
    static void SetDailyReminders();
    // The same, with "now" read from the given clock (each reminder reads it anew).
    static void SetDailyReminders(const engine::WallClock& clock);
    // Cancels every reminder the service still holds as scheduled; delivered ones are left alone.
    static void CancelAllScheduledNotifications();

    static engine::NotificationChannel Channel();
    static const char* NameOf(NotificationID id);
    // The same wall-clock time of day, `days` calendar days later in local time.
    static std::chrono::system_clock::time_point AddLocalDays(std::chrono::system_clock::time_point time, int days);
    // The time as the log shows it: local date and time.
    static std::string FormatLocal(std::chrono::system_clock::time_point time);

private:
    static void SendNotification(int id, std::chrono::system_clock::time_point fireTime, const std::string& title,
                                 const std::string& text);
    static void CancelNotification(int id);
};

}  // namespace game
