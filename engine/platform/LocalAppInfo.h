#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/AppInfo.h"

namespace engine {

// The version is the build's (DOUSE_VERSION). The device identifier is a random UUID made on the
// first start and kept in "device_id" in the save directory; a missing file gets a new one, and
// so does a broken one, which is kept aside as "device_id.corrupt-<time>". Without a save directory the identifier lasts for this process only.
class LocalAppInfo : public AppInfo {
public:
    static constexpr const char* c_DeviceIdFileName = "device_id";

    explicit LocalAppInfo(std::filesystem::path directory, std::string version = BuildVersion());

    std::string Version() const override { return version_; }
    std::string DeviceId() const override { return deviceId_; }

    // The version this program was built as (the project's version).
    static std::string BuildVersion();

    // "8-4-4-4-12" lowercase hexadecimal digits, as MakeDeviceId writes them.
    static bool IsWellFormedDeviceId(std::string_view id);
    // A version-4 UUID from the operating system's randomness, not the game's seeded generator,
    // so two devices never share it and drawing it never changes a run.
    static std::string MakeDeviceId();

private:
    std::string version_;
    std::string deviceId_;
};

}  // namespace engine
