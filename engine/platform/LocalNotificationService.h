#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/NotificationService.h"
#include "engine/platform/WallClock.h"

namespace engine {

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;

    bool operator==(const ScheduledNotification&) const = default;
};

// Local notifications of the desktop build. The channels and the schedule live in
// "notifications.json" in the save directory (in memory without one), rewritten whole and
// atomically on every change, so a restart finds what was scheduled and a crash never leaves half
// a schedule. A file that can't be read is reported and kept aside as
// "notifications.json.corrupt-<time>", and the service starts empty. A change that can't be saved
// is reported and not made. A notification whose fire
// time has passed on the clock reads as delivered until it is cancelled or replaced.
// Fire times are kept to the millisecond.
class LocalNotificationService : public NotificationService {
public:
    static constexpr const char* c_FileName = "notifications.json";

    explicit LocalNotificationService(std::filesystem::path directory, WallClock clock = SystemWallClock());

    NotificationStatus GetStatus(int id) const override;
    bool Cancel(int id) override;
    bool RegisterChannel(const NotificationChannel& channel) override;
    bool Send(int id, const Notification& notification, const std::string& channelId) override;

    std::optional<ScheduledNotification> Find(int id) const;
    std::vector<ScheduledNotification> All() const;  // by identifier, delivered ones included
    std::optional<NotificationChannel> FindChannel(const std::string& id) const;
    const std::filesystem::path& FilePath() const { return path_; }
    // Where a broken file was put aside at start, if it was.
    const std::filesystem::path& QuarantinedFile() const { return quarantined_; }

private:
    struct State {
        std::map<std::string, NotificationChannel> channels;
        std::map<int, ScheduledNotification> notifications;
    };

    void Load();
    bool Commit(State next, const std::string& what);

    std::filesystem::path path_;
    std::filesystem::path quarantined_;
    WallClock clock_;
    State state_;
};

}  // namespace engine
