/*
 * Checks the local notification service against a temporary directory and a clock the tests set by
 * hand. A channel has to be registered before Send() accepts it; accepted changes are written to
 * the schedule file, and a further Start() on the same directory reads them back like a restart of
 * the game. Nothing has to run at the fire time: the status follows from that time and the clock.
 * A file that can't be used is moved aside and the schedule starts empty, while a change that
 * can't be saved is refused and leaves file and memory as they were.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/LocalNotificationService.h"
#include "tests/engine/platform/TempDirectory.h"

using namespace engine;
using namespace std::chrono_literals;
using engine::testing::FilesBelow;
using engine::testing::ReadText;
using engine::testing::TempDirectory;
using engine::testing::WriteText;

namespace {

using TimePoint = std::chrono::system_clock::time_point;

// Monday 2024-03-04 19:30:00 UTC
const TimePoint c_Monday = TimePoint(std::chrono::seconds(1709580600));

NotificationChannel Channel() {
    NotificationChannel c;
    c.id = "default_id";
    c.name = "default";
    c.description = "default channel";
    c.importance = NotificationImportance::Default;
    c.enableVibration = true;
    c.enableLights = true;
    c.canShowBadge = true;
    c.lockScreenVisibility = LockScreenVisibility::Public;
    return c;
}

Notification Reminder(TimePoint fireTime) {
    Notification n;
    n.title = "Fire is spreading!";
    n.text = "Come help extinguish the flames!";
    n.smallIcon = "icon_0";
    n.fireTime = fireTime;
    n.autoCancel = true;
    return n;
}

class LocalNotificationTest : public ::testing::Test {
protected:
    std::unique_ptr<LocalNotificationService> Start() {
        // The lambda reads now through this at each call, so assigning now moves the time for
        // services already running. The services are local to the tests and thus gone before the
        // fixture.
        return std::make_unique<LocalNotificationService>(dir.Path(), [this] { return now; });
    }
    std::filesystem::path File() const { return dir / LocalNotificationService::c_FileName; }

    TempDirectory dir;
    TimePoint now = c_Monday;
};

TEST_F(LocalNotificationTest, ScheduledUntilTheFireTimeThenDelivered) {
    auto service = Start();
    ASSERT_TRUE(service->RegisterChannel(Channel()));
    ASSERT_TRUE(service->Send(0, Reminder(c_Monday + 24h), "default_id"));
    EXPECT_EQ(service->GetStatus(0), NotificationStatus::Scheduled);
    EXPECT_EQ(service->GetStatus(1), NotificationStatus::Unknown);

    // The limit is inclusive: 1 ms before the fire time the notification is still scheduled, at
    // the fire time itself it counts as delivered.
    now = c_Monday + 24h - 1ms;
    EXPECT_EQ(service->GetStatus(0), NotificationStatus::Scheduled);
    now = c_Monday + 24h;
    EXPECT_EQ(service->GetStatus(0), NotificationStatus::Delivered);
    now = c_Monday + 72h;
    EXPECT_EQ(service->GetStatus(0), NotificationStatus::Delivered);
}

TEST_F(LocalNotificationTest, CancelForgetsScheduledAndDeliveredOnes) {
    auto service = Start();
    service->RegisterChannel(Channel());
    service->Send(0, Reminder(c_Monday + 24h), "default_id");
    service->Send(1, Reminder(c_Monday + 48h), "default_id");
    // 30 h lies between the two fire times, so notification 0 is cancelled after delivery and 1
    // while still waiting.
    now = c_Monday + 30h;
    ASSERT_EQ(service->GetStatus(0), NotificationStatus::Delivered);

    EXPECT_TRUE(service->Cancel(0));
    EXPECT_TRUE(service->Cancel(1));
    EXPECT_TRUE(service->Cancel(7)) << "nothing to cancel is no failure";
    EXPECT_EQ(service->GetStatus(0), NotificationStatus::Unknown);
    EXPECT_EQ(service->GetStatus(1), NotificationStatus::Unknown);
    EXPECT_TRUE(Start()->All().empty()) << "the cancels were saved";
}

TEST_F(LocalNotificationTest, SendingWithAUsedIdentifierReplacesTheNotification) {
    auto service = Start();
    service->RegisterChannel(Channel());
    service->Send(0, Reminder(c_Monday + 24h), "default_id");
    now = c_Monday + 25h;
    ASSERT_EQ(service->GetStatus(0), NotificationStatus::Delivered);
    // Identifier 0 was already delivered; sending again has to reset its status, not add a second
    // entry. 25 h + 24 h gives the 49 h checked below.
    service->Send(0, Reminder(now + 24h), "default_id");
    EXPECT_EQ(service->GetStatus(0), NotificationStatus::Scheduled);
    ASSERT_EQ(service->All().size(), 1u);
    EXPECT_EQ(service->All()[0].notification.fireTime, c_Monday + 49h);
}

TEST_F(LocalNotificationTest, SendingOnAnUnregisteredChannelIsRefused) {
    auto service = Start();
    LogCapture log;
    EXPECT_FALSE(service->Send(0, Reminder(c_Monday + 24h), "default_id"));
    EXPECT_EQ(service->GetStatus(0), NotificationStatus::Unknown);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "channel \"default_id\" is not registered"));
    // Neither the start nor the refused send creates the file.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(LocalNotificationTest, ChannelWithoutIdentifierIsRefused) {
    auto service = Start();
    LogCapture log;
    NotificationChannel nameless = Channel();
    nameless.id.clear();
    EXPECT_FALSE(service->RegisterChannel(nameless));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "needs an identifier"));
}

TEST_F(LocalNotificationTest, ScheduleAndChannelsSurviveARestart) {
    {
        // The block ends this service before the next one starts, so the schedule can come from
        // the file alone.
        auto service = Start();
        service->RegisterChannel(Channel());
        // The extra 123456 microseconds are finer than the file keeps. They are cut to 123 ms,
        // which is what the loaded fire time is compared with.
        for (int k = 1; k <= 3; ++k)
            service->Send(k - 1, Reminder(c_Monday + k * 24h + 123456us), "default_id");
    }
    auto restarted = Start();
    ASSERT_EQ(restarted->All().size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        auto found = restarted->Find(k - 1);
        ASSERT_TRUE(found) << k;
        EXPECT_EQ(found->channelId, "default_id");
        EXPECT_EQ(found->notification, Reminder(c_Monday + k * 24h + 123ms)) << "kept to the millisecond";
        EXPECT_EQ(restarted->GetStatus(k - 1), NotificationStatus::Scheduled);
    }
    EXPECT_EQ(restarted->FindChannel("default_id"), Channel());

    // 50 h is past 24 h and 48 h but short of 72 h, so identifiers 0 and 1 are due and 2 is not.
    now = c_Monday + 50h;  // the game was closed for two days
    EXPECT_EQ(restarted->GetStatus(0), NotificationStatus::Delivered);
    EXPECT_EQ(restarted->GetStatus(1), NotificationStatus::Delivered);
    EXPECT_EQ(restarted->GetStatus(2), NotificationStatus::Scheduled);
}

TEST_F(LocalNotificationTest, EverySaveLeavesAWholeFileAndNoTemporaryOne) {
    auto service = Start();
    service->RegisterChannel(Channel());
    for (int id = 0; id < 5; ++id) {
        service->Send(id, Reminder(c_Monday + 1h * id), "default_id");
        // Odd identifiers cancel the one before them, so the file is rewritten by removals too: 1
        // cancels 0 and 3 cancels 2.
        if (id % 2) service->Cancel(id - 1);
        auto doc = nlohmann::json::parse(ReadText(File()), nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "after change " << id;
        EXPECT_EQ(FilesBelow(dir.Path()).size(), 1u) << "after change " << id;
    }
}

TEST_F(LocalNotificationTest, ChangeThatCannotBeSavedIsNotMadeAndTheOldFileStays) {
    auto service = Start();
    service->RegisterChannel(Channel());
    service->Send(0, Reminder(c_Monday + 24h), "default_id");
    const std::string before = ReadText(File());

    // a folder where the temporary file goes makes every save fail
    std::filesystem::path temp = File();
    // += extends the file name, where / would name a child of it. The result must match the
    // temporary name the service uses, or the saves below would succeed.
    temp += ".tmp";
    std::filesystem::create_directory(temp);
    LogCapture log;
    EXPECT_FALSE(service->Send(1, Reminder(c_Monday + 48h), "default_id"));
    EXPECT_FALSE(service->Cancel(0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sending notification 1 failed: the schedule can't be saved"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cancelling notification 0 failed"));

    // Memory has to agree with the file after a failed save. Otherwise 1 would show as scheduled
    // now and vanish at the next start, while 0 would vanish now and come back.
    EXPECT_EQ(service->GetStatus(1), NotificationStatus::Unknown) << "reported as failed, so not scheduled";
    EXPECT_EQ(service->GetStatus(0), NotificationStatus::Scheduled);
    EXPECT_EQ(ReadText(File()), before);
}

TEST_F(LocalNotificationTest, BrokenFileIsReportedAndTheScheduleStartsEmpty) {
    struct Broken {
        std::string content;
        const char* problem;
    };
    // The rows go from text that doesn't parse, through a wrong top level, to single fields, whose
    // problem names the path with the list index. The NUL follows 37 characters, hence column 38.
    // The largest signed 64-bit integer passes the integer check and fails on range, as turning
    // that many milliseconds into finer clock ticks would overflow.
    const Broken cases[] = {
        {"{\"channels\": [", "parse error"},
        {std::string("{\"channels\": [], \"notifications\": []}") + '\0' + "tail", "a NUL byte at line 1, column 38"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64 levels"},
        {"[]", "the top level is not an object"},
        {R"({"notifications": []})", "\"channels\" is missing"},
        {R"({"channels": [], "notifications": {}})", "\"notifications\" is not a list"},
        {R"({"channels": [], "notifications": [{"id": 0}]})", "notifications[0].channel is missing"},
        {R"({"channels": [], "notifications": [{"id": 0, "channel": "c", "title": "t", "text": "x",
            "smallIcon": "i", "fireTimeUnixMs": "soon", "autoCancel": true}]})",
         "notifications[0].fireTimeUnixMs is not an integer"},
        {R"({"channels": [], "notifications": [{"id": 0, "channel": "c", "title": "t", "text": "x",
            "smallIcon": "i", "fireTimeUnixMs": 9223372036854775807, "autoCancel": true}]})",
         "notifications[0].fireTimeUnixMs is out of range"},
        {R"({"channels": [{"id": "c", "name": "n", "description": "d", "importance": "Loud",
            "enableVibration": true, "enableLights": true, "canShowBadge": true,
            "lockScreenVisibility": "Public"}], "notifications": []})",
         "channels[0].importance is not None, Low, Default or High"},
    };
    for (const auto& c : cases) {
        // Keeps failure messages readable: one row is 200000 characters long.
        const std::string shown = c.content.substr(0, 60);
        WriteText(File(), c.content);
        LogCapture log;
        auto service = Start();
        EXPECT_TRUE(service->All().empty()) << shown;
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string() + " is broken")) << shown;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.problem)) << shown;
        // the next save would overwrite it: it is kept aside as it was
        ASSERT_FALSE(service->QuarantinedFile().empty()) << shown;
        EXPECT_EQ(ReadText(service->QuarantinedFile()), c.content) << shown;
        EXPECT_TRUE(log.Contains(LogLevel::Error, service->QuarantinedFile().string())) << shown;
        // The broken file was moved, not copied, so the path is free for the next row and the next
        // save.
        EXPECT_FALSE(std::filesystem::exists(File())) << shown;
    }
    // and the next change writes a sound file over it
    auto service = Start();
    service->RegisterChannel(Channel());
    ASSERT_TRUE(service->Send(2, Reminder(c_Monday + 72h), "default_id"));
    EXPECT_EQ(Start()->GetStatus(2), NotificationStatus::Scheduled);
}

TEST_F(LocalNotificationTest, APipeInPlaceOfTheFileDoesNotHoldTheStartAndIsKeptAside) {
    ASSERT_TRUE(engine::testing::MakePipe(File()));
    LogCapture log;
    // Opening a named pipe for reading normally waits for a writer, so a plain open would hang the
    // test here instead of failing it.
    auto service = Start();
    EXPECT_TRUE(service->All().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a regular file"));
    ASSERT_FALSE(service->QuarantinedFile().empty());
    service->RegisterChannel(Channel());
    ASSERT_TRUE(service->Send(0, Reminder(c_Monday + 24h), "default_id"));
    EXPECT_EQ(Start()->GetStatus(0), NotificationStatus::Scheduled);
}

TEST_F(LocalNotificationTest, TheScheduleIsForThePlayerAloneWhateverTheUmask) {
    engine::testing::UmaskScope open(0);
    auto service = Start();
    ASSERT_TRUE(service->RegisterChannel(Channel()));
    // Registering a channel is saved at once, so the file already exists here. Umask 0 takes no
    // bits away, so 0600 is the service's own choice.
    EXPECT_EQ(engine::testing::ModeOf(File()), 0600u);
}

TEST(LocalNotificationInMemory, KeepsTheScheduleWithoutWritingAnything) {
    // Declared before the service, whose clock refers to it, so it is destroyed after the service.
    TimePoint now = c_Monday;
    LocalNotificationService service({}, [&] { return now; });
    service.RegisterChannel(Channel());
    EXPECT_TRUE(service.Send(0, Reminder(c_Monday + 24h), "default_id"));
    EXPECT_EQ(service.GetStatus(0), NotificationStatus::Scheduled);
    EXPECT_TRUE(service.FilePath().empty());
}

}  // namespace
