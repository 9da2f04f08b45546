/*
 * Settles the device identifier once, in the constructor: it is read from the save directory and
 * checked, and when that fails a new one is generated and written back. The accessors then return
 * stored strings, so asking for them never touches the disk. If the write fails, the new
 * identifier still serves this run.
 */
#include "engine/platform/LocalAppInfo.h"

#include <fmt/format.h>

#include <array>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/TextFile.h"

namespace engine {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string LocalAppInfo::BuildVersion() { return DOUSE_VERSION; }

// Checks the layout only, not the version or variant digits. Uppercase digits are refused.
bool LocalAppInfo::IsWellFormedDeviceId(std::string_view id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string LocalAppInfo::MakeDeviceId() {
    std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = device();
        // Each draw gives 32 bits, split into four bytes from the lowest up, so the 16 bytes take
        // four draws.
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    // The mask keeps the low four random bits: 0xab becomes 0x4b, so the third group starts with
    // 4.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    std::string id;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, the ones
        // IsWellFormedDeviceId checks.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += fmt::format("{:02x}", bytes[i]);
    }
    return id;
}

LocalAppInfo::LocalAppInfo(std::filesystem::path directory, std::string version) : version_(std::move(version)) {
    if (directory.empty()) {
        deviceId_ = MakeDeviceId();
        return;
    }
    const auto path = directory / c_DeviceIdFileName;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) || TextFile::IsSomethingElse(path)) {
        std::string content, error;
        std::string problem;
        if (!TextFile::Read(path, content, error)) {
            problem = error;
        } else {
            // The file is written with a trailing newline; untrimmed, that makes 37 characters and
            // the length check would refuse it.
            std::string id = Trimmed(content);
            if (IsWellFormedDeviceId(id)) {
                deviceId_ = id;
                TextFile::KeepPrivate(path);
                return;
            }
            problem = path.string() + " doesn't hold a device identifier (36 characters of lowercase hexadecimal "
                                      "digits and dashes are expected)";
        }
        // the new identifier replaces the file: keep the old one for whoever wants to look at it
        std::string moveError;
        const auto kept = TextFile::SetAside(path, moveError);
        Log::Warning("[AppInfo] {}; it was kept as {} and a new device identifier is made", problem,
                     kept.empty() ? "(could not be moved: " + moveError + ")" : kept.string());
    }
    deviceId_ = MakeDeviceId();
    std::string error;
    if (!TextFile::WriteAtomically(path, deviceId_ + "\n", error))
        Log::Error("[AppInfo] The device identifier can't be kept ({}); the next start will make another", error);
}

}  // namespace engine
