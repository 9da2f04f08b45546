/*
 * Rebuilds the reminder schedule in the device's notification service. SetDailyReminders first
 * cancels what is pending, then works out each fire time with AddLocalDays and hands it to
 * SendNotification, which registers the channel and sends. Ids 0 to 2 tie the two halves together:
 * the ids cancelled are the ones sent.
 */
#include "game/LocalNotificationHelper.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace game {

using Clock = std::chrono::system_clock;

namespace {
engine::NotificationService& Service() { return engine::PlatformServices::Notifications(); }

// localtime_r fills the caller's own struct, whereas std::localtime hands out a shared static
// buffer.
std::tm LocalTm(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}
}  // namespace

void LocalNotificationHelper::SetDailyReminders() { SetDailyReminders(engine::SystemWallClock()); }

void LocalNotificationHelper::SetDailyReminders(const engine::WallClock& clock) {
    CancelAllScheduledNotifications();
    for (int day = 1; day <= c_NotificationCount; ++day) {
        const Clock::time_point fireTime = AddLocalDays(clock(), day);
        // Day 1 goes out under id 0 (D1) and day 3 under id 2 (D3), matching the range the
        // cancelling loop walks.
        SendNotification(day - 1, fireTime, c_Title, c_Text);
    }
}

void LocalNotificationHelper::CancelAllScheduledNotifications() {
    for (int id = 0; id < c_NotificationCount; ++id)
        if (Service().GetStatus(id) == engine::NotificationStatus::Scheduled) CancelNotification(id);
}

engine::NotificationChannel LocalNotificationHelper::Channel() {
    engine::NotificationChannel channel;
    channel.id = c_ChannelId;
    channel.name = c_ChannelName;
    channel.description = c_ChannelDescription;
    channel.importance = engine::NotificationImportance::Default;
    channel.enableVibration = true;
    channel.enableLights = true;
    channel.canShowBadge = true;
    channel.lockScreenVisibility = engine::LockScreenVisibility::Public;
    return channel;
}

const char* LocalNotificationHelper::NameOf(NotificationID id) {
    switch (id) {
        case NotificationID::D1: return "D1";
        case NotificationID::D2: return "D2";
        case NotificationID::D3: return "D3";
    }
    return "?";
}

Clock::time_point LocalNotificationHelper::AddLocalDays(Clock::time_point time, int days) {
    // calendar days in local time, so a reminder keeps its hour across a daylight-saving change
    const std::time_t seconds = Clock::to_time_t(time);
    // time_t counts whole seconds, so the fraction is set aside here and added back to the result.
    const Clock::duration subSecond = time - Clock::from_time_t(seconds);
    std::tm local = LocalTm(seconds);
    // The day may run past the month's end: 31 January plus 1 gives day 32, which mktime turns
    // into 1 February.
    local.tm_mday += days;
    // -1 makes mktime work out daylight saving for the new date; the old date's flag could move
    // the hour by one.
    local.tm_isdst = -1;
    const std::time_t shifted = std::mktime(&local);
    // When mktime reports failure, plain 24-hour days stand in, so 2 days become 48 hours.
    if (shifted == static_cast<std::time_t>(-1)) return time + std::chrono::hours(24 * days);
    return Clock::from_time_t(shifted) + subSecond;
}

std::string LocalNotificationHelper::FormatLocal(Clock::time_point time) {
    const std::tm local = LocalTm(Clock::to_time_t(time));
    std::ostringstream out;
    out << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
    return out.str();
}

void LocalNotificationHelper::SendNotification(int id, Clock::time_point fireTime, const std::string& title,
                                               const std::string& text) {
    engine::Log::Info("[LocalNotificationHelper] Trying to Schedule notification {} on {}",
                      NameOf(static_cast<NotificationID>(id)), FormatLocal(fireTime));
    engine::Notification notification;
    notification.title = title;
    notification.text = text;
    notification.smallIcon = c_SmallIcon;
    notification.fireTime = fireTime;
    notification.autoCancel = true;

    // The channel comes first because the send below names it by id.
    Service().RegisterChannel(Channel());
    Service().Send(id, notification, c_ChannelId);  // a refused send is logged by the service
}

void LocalNotificationHelper::CancelNotification(int id) { Service().Cancel(id); }

}  // namespace game
