/*
 * Checks the daily reminders against a local notification service that runs on a clock the tests
 * control. The fixture installs the service, LoadGameAt sets the clock and schedules the reminders
 * as a game load would, and the tests read back what the service holds. Moving deviceNow alone is
 * enough to make a reminder count as delivered. Expected times are built from local calendar
 * fields, so they are not tied to one time zone.
 */
#include "game/LocalNotificationHelper.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalNotificationService.h"
#include "engine/platform/PlatformServices.h"

namespace {

using Clock = std::chrono::system_clock;
using game::LocalNotificationHelper;

// Converts to what std::tm wants: years since 1900 and months from 0. With tm_isdst at -1, mktime
// works out itself whether summer time applies. It also carries days past the end of a month into
// the next, which the last test relies on.
Clock::time_point LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local));
}

class LocalNotificationHelperTest : public ::testing::Test {
protected:
    LocalNotificationHelperTest() {
        // The lambda reads deviceNow when it is called, so a later change to the member also moves
        // the service's clock.
        auto local = std::make_unique<engine::LocalNotificationService>("", [this] { return deviceNow; });
        // The raw pointer is taken before the move, because PlatformServices owns the service from
        // then on.
        service = local.get();
        engine::PlatformServices::SetNotifications(std::move(local));
    }

    // The clock is moved first, and the helper gets a function reading the same member, so helper
    // and service agree on the time.
    void LoadGameAt(Clock::time_point now) {
        deviceNow = now;
        LocalNotificationHelper::SetDailyReminders([this] { return deviceNow; });
    }

    engine::Engine engine;
    engine::LocalNotificationService* service = nullptr;
    Clock::time_point deviceNow = LocalTime(2024, 3, 4, 19, 30);  // a Monday
};

TEST_F(LocalNotificationHelperTest, ThreeRemindersComeAtTheSameTimeOnTheNextThreeDays) {
    engine::LogCapture log;
    LoadGameAt(LocalTime(2024, 3, 4, 19, 30));
    auto all = service->All();
    ASSERT_EQ(all.size(), 3u);
    const Clock::time_point expected[] = {LocalTime(2024, 3, 5, 19, 30), LocalTime(2024, 3, 6, 19, 30),
                                          LocalTime(2024, 3, 7, 19, 30)};
    // The index serves as the expected id as well: id 0 is due after one day, id 2 after three.
    for (int i = 0; i < 3; ++i) {
        const auto& scheduled = all[static_cast<size_t>(i)];
        EXPECT_EQ(scheduled.id, i);
        EXPECT_EQ(scheduled.channelId, "default_id");
        EXPECT_EQ(scheduled.notification.title, "Fire is spreading!");
        EXPECT_EQ(scheduled.notification.text, "Come help extinguish the flames!");
        EXPECT_EQ(scheduled.notification.smallIcon, "icon_0");
        EXPECT_TRUE(scheduled.notification.autoCancel);
        EXPECT_EQ(scheduled.notification.fireTime, expected[i]);
        EXPECT_EQ(service->GetStatus(i), engine::NotificationStatus::Scheduled);
    }
    // The labels in the log count from 1 while the ids count from 0, so D1 belongs to id 0.
    EXPECT_TRUE(log.Contains("[LocalNotificationHelper] Trying to Schedule notification D1 on 2024-03-05 19:30:00"));
    EXPECT_TRUE(log.Contains("[LocalNotificationHelper] Trying to Schedule notification D3 on 2024-03-07 19:30:00"));
}

TEST_F(LocalNotificationHelperTest, TheChannelIsRegisteredWithItsValues) {
    LoadGameAt(deviceNow);
    auto channel = service->FindChannel("default_id");
    ASSERT_TRUE(channel.has_value());
    EXPECT_EQ(channel->name, "default");
    EXPECT_EQ(channel->description, "default channel");
    EXPECT_EQ(channel->importance, engine::NotificationImportance::Default);
    EXPECT_TRUE(channel->enableVibration);
    EXPECT_TRUE(channel->enableLights);
    EXPECT_TRUE(channel->canShowBadge);
    EXPECT_EQ(channel->lockScreenVisibility, engine::LockScreenVisibility::Public);
}

// Three reminders remain after two loads, not six. Their time of day follows the second load:
// 19:45 instead of 19:00.
TEST_F(LocalNotificationHelperTest, ASecondLoadReplacesTheRemindersWithOnesTimedFromIt) {
    LoadGameAt(LocalTime(2024, 3, 4, 19, 0));
    LoadGameAt(LocalTime(2024, 3, 4, 19, 45));
    auto all = service->All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].notification.fireTime, LocalTime(2024, 3, 5, 19, 45));
    EXPECT_EQ(all[2].notification.fireTime, LocalTime(2024, 3, 7, 19, 45));
}

TEST_F(LocalNotificationHelperTest, AfterTheFirstReminderWasDeliveredTheNextLoadSchedulesAllThreeAgain) {
    LoadGameAt(LocalTime(2024, 3, 4, 19, 30));
    // Half an hour past the first reminder, due on 5 March at 19:30, and well before the second,
    // due on 6 March.
    deviceNow = LocalTime(2024, 3, 5, 20, 0);
    ASSERT_EQ(service->GetStatus(0), engine::NotificationStatus::Delivered);
    ASSERT_EQ(service->GetStatus(1), engine::NotificationStatus::Scheduled);
    LoadGameAt(deviceNow);
    for (int id = 0; id < 3; ++id) EXPECT_EQ(service->GetStatus(id), engine::NotificationStatus::Scheduled) << id;
    // Id 0 is used again although its earlier reminder was delivered; it now fires a day after the
    // second load.
    EXPECT_EQ(service->Find(0)->notification.fireTime, LocalTime(2024, 3, 6, 20, 0));
}

// Cancelling makes the two pending reminders impossible to find, while the delivered one keeps its
// status.
TEST_F(LocalNotificationHelperTest, CancellingLeavesDeliveredRemindersAlone) {
    LoadGameAt(LocalTime(2024, 3, 4, 19, 30));
    deviceNow = LocalTime(2024, 3, 5, 20, 0);
    LocalNotificationHelper::CancelAllScheduledNotifications();
    EXPECT_EQ(service->GetStatus(0), engine::NotificationStatus::Delivered);
    EXPECT_FALSE(service->Find(1).has_value());
    EXPECT_FALSE(service->Find(2).has_value());
}

// The days asked for are 31, 32 and 33 March, which mktime turns into 31 March, 1 April and 2
// April. Much of Europe switched to summer time on 31 March 2024; there, adding a plain 24 hours
// to 9:15 would give 10:15.
TEST_F(LocalNotificationHelperTest, DaysAreCalendarDaysInLocalTime) {
    // whatever the zone, the wall-clock time of day is kept
    const Clock::time_point start = LocalTime(2024, 3, 30, 9, 15);
    for (int days = 1; days <= 3; ++days)
        EXPECT_EQ(LocalNotificationHelper::AddLocalDays(start, days), LocalTime(2024, 3, 30 + days, 9, 15)) << days;
}

}  // namespace
