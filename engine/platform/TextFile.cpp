#include "engine/platform/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// Writes `content` to `fd` (flushed to the disk when `flush`), then closes it; false with the
// reason when any step fails. `path` names the file in the reason.
bool WriteAndClose(int fd, std::string_view content, bool flush, const std::filesystem::path& path, std::string& error) {
    bool ok = WriteAll(fd, content) && (!flush || ::fsync(fd) == 0);
    if (!ok) error = Reason("can't write " + path.string());
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Reason("can't write " + path.string());
    }
    return ok;
}

bool EnsureDirectory(const std::filesystem::path& path, std::string& error) {
    const auto dir = path.parent_path();
    if (dir.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "can't create the folder " + dir.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

bool TextFile::Read(const std::filesystem::path& path, std::string& content, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Reason("can't open " + path.string());
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "can't read " + path.string();
        return false;
    }
    content = buffer.str();
    return true;
}

bool TextFile::WriteAtomically(const std::filesystem::path& path, std::string_view content, std::string& error) {
    if (!EnsureDirectory(path, error)) return false;
    std::filesystem::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("can't create " + temp.string());
        return false;
    }
    bool ok = WriteAndClose(fd, content, true, temp, error);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = Reason("can't rename " + temp.string() + " to " + path.string());
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // make the rename itself durable
    const auto dirPath = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    int dir = ::open(dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool TextFile::Append(const std::filesystem::path& path, std::string_view content, std::string& error) {
    if (!EnsureDirectory(path, error)) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("can't open " + path.string());
        return false;
    }
    return WriteAndClose(fd, content, false, path, error);
}

}  // namespace engine
