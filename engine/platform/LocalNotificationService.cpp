/*
 * Keeps channels and notifications in one State in memory, backed by a JSON file. Load fills it at
 * construction; after that Cancel, RegisterChannel and Send each copy the state, change the copy
 * and hand it to Commit, which writes the file before the copy takes effect. Delivery is not an
 * event here: GetStatus compares the stored fire time with the clock whenever it is asked. A
 * channel has to be registered before Send accepts a notification for it.
 */
#include "engine/platform/LocalNotificationService.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/JsonInput.h"
#include "engine/platform/TextFile.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Rounds down to a whole millisecond, then returns to the clock's own unit because the time point
// type requires it. A time of 1.2345 seconds becomes 1.234.
std::chrono::system_clock::time_point ToMilliseconds(std::chrono::system_clock::time_point time) {
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::floor<std::chrono::milliseconds>(time));
}

// Rounding down also holds before 1970: half a millisecond before the epoch gives -1, where a
// plain duration cast would give 0.
int64_t UnixMilliseconds(std::chrono::system_clock::time_point time) {
    return std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// Field readers that name the field when the file holds something else.
const Json& Field(const Json& object, const std::string& where, const char* name) {
    // The check has to come first, since operator[] on a const JSON object must not be used with a
    // missing key. The returned reference points into the object, so it is valid only as long as
    // the document is.
    if (!object.contains(name)) throw std::runtime_error(where + "." + name + " is missing");
    return object[name];
}
std::string Text(const Json& object, const std::string& where, const char* name) {
    const Json& value = Field(object, where, name);
    if (!value.is_string()) throw std::runtime_error(where + "." + name + " is not a text");
    return value.get<std::string>();
}
bool Flag(const Json& object, const std::string& where, const char* name) {
    const Json& value = Field(object, where, name);
    if (!value.is_boolean()) throw std::runtime_error(where + "." + name + " is not true or false");
    return value.get<bool>();
}
int64_t Integer(const Json& object, const std::string& where, const char* name) {
    const Json& value = Field(object, where, name);
    // The test is on the JSON type, so 5.0 and "5" are both refused rather than converted.
    if (!value.is_number_integer()) throw std::runtime_error(where + "." + name + " is not an integer");
    return value.get<int64_t>();
}
const Json& Array(const Json& object, const char* name) {
    if (!object.contains(name)) throw std::runtime_error(std::string("\"") + name + "\" is missing");
    if (!object[name].is_array()) throw std::runtime_error(std::string("\"") + name + "\" is not a list");
    return object[name];
}

// The keys must match the ones ChannelFromJson reads, as every one of them is required there.
// Enums are stored by name, so reordering the enumerators doesn't change what a saved file means.
Json ChannelToJson(const NotificationChannel& c) {
    return Json{{"id", c.id},
                {"name", c.name},
                {"description", c.description},
                {"importance", ToString(c.importance)},
                {"enableVibration", c.enableVibration},
                {"enableLights", c.enableLights},
                {"canShowBadge", c.canShowBadge},
                {"lockScreenVisibility", ToString(c.lockScreenVisibility)}};
}

NotificationChannel ChannelFromJson(const Json& j, const std::string& where) {
    if (!j.is_object()) throw std::runtime_error(where + " is not an object");
    NotificationChannel c;
    c.id = Text(j, where, "id");
    c.name = Text(j, where, "name");
    c.description = Text(j, where, "description");
    // The match is exact, including case: "High" is accepted and "high" makes the whole file count
    // as broken.
    auto importance = ParseNotificationImportance(Text(j, where, "importance"));
    if (!importance) throw std::runtime_error(where + ".importance is not None, Low, Default or High");
    c.importance = *importance;
    c.enableVibration = Flag(j, where, "enableVibration");
    c.enableLights = Flag(j, where, "enableLights");
    c.canShowBadge = Flag(j, where, "canShowBadge");
    auto visibility = ParseLockScreenVisibility(Text(j, where, "lockScreenVisibility"));
    if (!visibility) throw std::runtime_error(where + ".lockScreenVisibility is not Secret, Private or Public");
    c.lockScreenVisibility = *visibility;
    return c;
}

Json NotificationToJson(const ScheduledNotification& s) {
    return Json{{"id", s.id},
                {"channel", s.channelId},
                {"title", s.notification.title},
                {"text", s.notification.text},
                {"smallIcon", s.notification.smallIcon},
                {"fireTimeUnixMs", UnixMilliseconds(s.notification.fireTime)},
                {"autoCancel", s.notification.autoCancel}};
}

ScheduledNotification NotificationFromJson(const Json& j, const std::string& where) {
    if (!j.is_object()) throw std::runtime_error(where + " is not an object");
    ScheduledNotification s;
    int64_t id = Integer(j, where, "id");
    // Checked while still 64 bits wide: with a 32-bit int, 3000000000 would not survive the cast
    // and could come out as another notification's identifier.
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
        throw std::runtime_error(where + ".id is out of range");
    s.id = static_cast<int>(id);
    s.channelId = Text(j, where, "channel");
    s.notification.title = Text(j, where, "title");
    s.notification.text = Text(j, where, "text");
    s.notification.smallIcon = Text(j, where, "smallIcon");
    const int64_t ms = Integer(j, where, "fireTimeUnixMs");
    // the clock counts finer than milliseconds; keep the conversion inside its range
    constexpr int64_t limit = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::duration::max()).count();
    // With a clock that counts nanoseconds in 64 bits the limit is 9223372036854 ms; one more
    // would overflow when multiplied up to nanoseconds in the conversion below.
    if (ms > limit || ms < -limit) throw std::runtime_error(where + ".fireTimeUnixMs is out of range");
    s.notification.fireTime = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::milliseconds(ms)));
    s.notification.autoCancel = Flag(j, where, "autoCancel");
    return s;
}

}  // namespace

// An empty clock function is replaced by the system clock, so GetStatus can call it without a
// check. An empty directory leaves path_ empty, which is how Commit knows to keep changes in
// memory only.
LocalNotificationService::LocalNotificationService(std::filesystem::path directory, WallClock clock)
    : clock_(clock ? std::move(clock) : SystemWallClock()) {
    if (directory.empty()) return;
    path_ = directory / c_FileName;
    Load();
}

void LocalNotificationService::Load() {
    std::error_code ec;
    // A missing file is the normal first start: nothing is logged and the state stays empty. The
    // error code overload makes exists answer false on a failure instead of throwing.
    if (!std::filesystem::exists(path_, ec) && !TextFile::IsSomethingElse(path_)) return;
    std::string content, error;
    try {
        if (!TextFile::Read(path_, content, error)) throw std::runtime_error(error);
        Json doc;
        std::string problem;
        if (!JsonInput::Parse(content, doc, problem)) throw std::runtime_error("it is " + problem);
        if (!doc.is_object()) throw std::runtime_error("the top level is not an object");
        // Filled separately and moved into state_ only after the last entry has passed. An error
        // in, say, the third notification therefore leaves the service empty, not holding two of
        // them.
        State loaded;
        const Json& channels = Array(doc, "channels");
        for (size_t i = 0; i < channels.size(); ++i) {
            auto channel = ChannelFromJson(channels[i], "channels[" + std::to_string(i) + "]");
            // A repeated channel identifier is tolerated and the later entry wins, unlike a
            // repeated notification identifier, which rejects the file below.
            loaded.channels[channel.id] = channel;
        }
        const Json& notifications = Array(doc, "notifications");
        for (size_t i = 0; i < notifications.size(); ++i) {
            const std::string where = "notifications[" + std::to_string(i) + "]";
            auto scheduled = NotificationFromJson(notifications[i], where);
            if (loaded.notifications.count(scheduled.id))
                throw std::runtime_error(where + ".id " + std::to_string(scheduled.id) + " is used twice");
            loaded.notifications[scheduled.id] = scheduled;
        }
        state_ = std::move(loaded);
        TextFile::KeepPrivate(path_);
    } catch (const std::exception& e) {
        // the next change rewrites the file: keep the broken one for whoever wants to look at it
        std::string moveError;
        // An empty result means the file could not be moved; the log line then gives the move
        // error in place of the new path.
        quarantined_ = TextFile::SetAside(path_, moveError);
        Log::Error("[Notifications] {} is broken ({}); it was kept as {} and the game starts with no notifications",
                   path_.string(), e.what(), quarantined_.empty() ? "(could not be moved: " + moveError + ")" : quarantined_.string());
    }
}

// Takes the complete next state, not a difference. The file is written first and state_ replaced
// afterwards, so when the write fails the caller gets false and readers still see the old
// schedule. The text in what only names the action in the error log.
bool LocalNotificationService::Commit(State next, const std::string& what) {
    if (!path_.empty()) {
        Json doc;
        // Both lists are created even when there is nothing to put in them, because Load treats a
        // missing list as a broken file.
        doc["channels"] = Json::array();
        for (const auto& [id, channel] : next.channels) doc["channels"].push_back(ChannelToJson(channel));
        doc["notifications"] = Json::array();
        for (const auto& [id, scheduled] : next.notifications)
            doc["notifications"].push_back(NotificationToJson(scheduled));
        std::string error;
        // The replace handler writes a substitute character for invalid UTF-8. The default, strict
        // handler would throw from here, and nothing in Commit catches that.
        const auto text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        if (!TextFile::WriteAtomically(path_, text, error)) {
            Log::Error("[Notifications] {} failed: the schedule can't be saved ({})", what, error);
            return false;
        }
    }
    state_ = std::move(next);
    return true;
}

NotificationStatus LocalNotificationService::GetStatus(int id) const {
    auto it = state_.notifications.find(id);
    if (it == state_.notifications.end()) return NotificationStatus::Unknown;
    // A notification is delivered from the exact moment of its fire time: for a fire time of 1000
    // ms, a clock at 999 gives Scheduled and at 1000 gives Delivered.
    return it->second.notification.fireTime <= clock_() ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

bool LocalNotificationService::Cancel(int id) {
    // An unknown identifier is already in the wanted state, so this succeeds without rewriting the
    // file. False from Cancel means that the change could not be saved.
    if (!state_.notifications.count(id)) return true;
    State next = state_;
    next.notifications.erase(id);
    return Commit(std::move(next), "Cancelling notification " + std::to_string(id));
}

bool LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        Log::Error("[Notifications] A notification channel needs an identifier; channel \"{}\" was not registered",
                   channel.name);
        return false;
    }
    auto it = state_.channels.find(channel.id);
    // Registering an identical channel again, as a program may do on every start, costs no file
    // write. If any compared field differs, the new definition replaces the old one.
    if (it != state_.channels.end() && it->second == channel) return true;
    State next = state_;
    next.channels[channel.id] = channel;
    return Commit(std::move(next), "Registering channel \"" + channel.id + "\"");
}

bool LocalNotificationService::Send(int id, const Notification& notification, const std::string& channelId) {
    if (!state_.channels.count(channelId)) {
        Log::Error("[Notifications] Notification {} was not sent: channel \"{}\" is not registered", id, channelId);
        return false;
    }
    ScheduledNotification scheduled{id, channelId, notification};
    // Rounded before it is stored, not just when written, so Find returns the same fire time
    // before and after a restart.
    scheduled.notification.fireTime = ToMilliseconds(notification.fireTime);
    State next = state_;
    // An identifier already in use is overwritten, channel and fire time included, so a delivered
    // notification sent again with a later time reads as scheduled once more.
    next.notifications[id] = std::move(scheduled);
    return Commit(std::move(next), "Sending notification " + std::to_string(id));
}

std::optional<ScheduledNotification> LocalNotificationService::Find(int id) const {
    auto it = state_.notifications.find(id);
    if (it == state_.notifications.end()) return std::nullopt;
    return it->second;
}

std::vector<ScheduledNotification> LocalNotificationService::All() const {
    std::vector<ScheduledNotification> all;
    // The map is ordered by key, which gives the ascending identifiers the header promises.
    for (const auto& [id, scheduled] : state_.notifications) all.push_back(scheduled);
    return all;
}

std::optional<NotificationChannel> LocalNotificationService::FindChannel(const std::string& id) const {
    auto it = state_.channels.find(id);
    if (it == state_.channels.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
