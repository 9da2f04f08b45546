// The notification schedule: a file that loads takes one more channel and notification and reads
// back with everything it held; a file that doesn't is kept aside exactly as it was.
#include <chrono>

#include "engine/platform/LocalNotificationService.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::filesystem::path g_Folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_Folder = fuzz::StartFileTarget("notifications");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PutInput(g_Folder, engine::LocalNotificationService::c_FileName, data, size);
    engine::LocalNotificationService service(g_Folder, fuzz::FixedNow);
    // The service's own verdict picks the promise to check: a quarantined input must survive byte
    // for byte, and the rest of the test applies only to files that loaded.
    if (!service.QuarantinedFile().empty()) {
        fuzz::Expect(fuzz::ReadFile(service.QuarantinedFile()) == fuzz::Text(data, size), "the broken file is kept as it was");
        fuzz::Expect(service.All().empty(), "a broken schedule starts empty");
        return 0;
    }
    const auto before = service.All();
    // The input may already use any identifier, so the lowest free one from 0 up is taken; the
    // count below relies on adding an entry, not reusing one.
    int freeId = 0;
    while (service.Find(freeId)) ++freeId;
    engine::NotificationChannel channel;
    channel.id = "fuzz_channel";
    channel.name = "fuzz";
    fuzz::Expect(service.RegisterChannel(channel), "a channel can be added to a loaded schedule");
    engine::Notification notification;
    notification.title = "title";
    // One hour ahead of the same fixed clock the service was given, so it lies in the future on
    // every run.
    notification.fireTime = fuzz::FixedNow() + std::chrono::hours(1);
    fuzz::Expect(service.Send(freeId, notification, channel.id), "a notification can be added to a loaded schedule");

    // A second service reads the folder afresh while the first is still alive, so the changes must
    // already be on disk without waiting for its destructor.
    engine::LocalNotificationService again(g_Folder, fuzz::FixedNow);
    fuzz::Expect(again.QuarantinedFile().empty(), "a saved schedule loads again");
    fuzz::Expect(again.All().size() == before.size() + 1, "the saved schedule holds one more notification");
    for (const auto& scheduled : before) fuzz::Expect(again.Find(scheduled.id) == scheduled, "every notification is kept");
    fuzz::Expect(again.FindChannel(channel.id) == channel, "the new channel is kept");
    return 0;
}
