/*
 * Reads, replaces, appends to and sets aside files through POSIX calls, giving a text reason on
 * failure. Reading and appending open the path first and then check the open descriptor, so the
 * file checked is the file used. A full write goes to a temporary neighbour, is flushed and is
 * then renamed over the target. Files and folders are created with owner-only rights, and existing
 * files are tightened when appended to or set aside.
 */
#include "engine/platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/platform/WriteKillPoint.h"

namespace engine {

namespace {

// The process's umask can take bits away from these modes but not add any.
constexpr mode_t c_FileMode = 0600;
constexpr mode_t c_FolderMode = 0700;

// One write may take only part of the data: if 60 of 100 bytes go through, the next round asks for
// the other 40. An interrupted call is repeated; another error leaves what was written so far in
// the file.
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

// Reads errno as it stands, so call it before a close or unlink that could overwrite the cause.
std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// Writes `content` to `fd` (flushed to the disk when `flush`), then closes it; false with the
// reason when any step fails. A temporary file is written in two halves, so the kill test can
// land between them; an appended record goes in one write, which a kill does not cut.
bool WriteAndClose(int fd, std::string_view content, bool flush, const std::filesystem::path& path, std::string& error) {
    // With flush, 5 bytes are split into 2 and 3. Without it the first part is everything, and the
    // second is empty and causes no write.
    const size_t half = flush ? content.size() / 2 : content.size();
    bool ok = WriteAll(fd, content.substr(0, half));
    if (ok && flush) WriteKillPoint::Reach(path, "half written");
    // The flush must succeed before the caller renames the file, or a power cut could leave the
    // final name on content that never reached the disk.
    ok = ok && WriteAll(fd, content.substr(half)) && (!flush || ::fsync(fd) == 0);
    if (ok && !flush) WriteKillPoint::Reach(path, "written");
    if (!ok) error = Reason("can't write " + path.string());
    // Runs after a failed write too, so the descriptor is released. Its own error is reported only
    // when there is no earlier one.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Reason("can't write " + path.string());
    }
    return ok;
}

// A bare file name has an empty parent, which MakeFolders accepts as present.
bool EnsureDirectory(const std::filesystem::path& path, std::string& error) {
    return TextFile::MakeFolders(path.parent_path(), error);
}

std::string NotRegular(const std::filesystem::path& path) { return path.string() + " is not a regular file"; }

}  // namespace

// content is assigned only on success; a failed read leaves the caller's text as it was.
bool TextFile::Read(const std::filesystem::path& path, std::string& content, std::string& error, size_t maxBytes) {
    // without O_NONBLOCK a pipe would hold the open until someone writes to it
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = Reason("can't open " + path.string());
        return false;
    }
    struct stat info {};
    // A folder can be opened for reading, so it is refused here, as are pipes and devices.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = NotRegular(path);
        ::close(fd);
        return false;
    }
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return false;
    }
    std::string text;
    text.resize(static_cast<size_t>(info.st_size) + 1);  // one more to see a file that grew meanwhile
    size_t length = 0;
    for (;;) {
        // A full buffer means the file may have grown. With maxBytes 100 and a reported size of
        // 60, the buffer goes from 61 to min(122, 101) = 101 bytes; if that fills too, length is
        // 101 and the file is refused below.
        if (length == text.size()) {
            if (text.size() > maxBytes) break;
            text.resize(std::min(text.size() * 2, maxBytes + 1));
        }
        ssize_t n = ::read(fd, text.data() + length, text.size() - length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason("can't read " + path.string());
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        length += static_cast<size_t>(n);
    }
    ::close(fd);
    if (length > maxBytes) {
        error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    // Cuts the unused tail; a file that shrank meanwhile gives just the bytes that were read.
    text.resize(length);
    content = std::move(text);
    return true;
}

bool TextFile::WriteAtomically(const std::filesystem::path& path, std::string_view content, std::string& error) {
    if (!EnsureDirectory(path, error)) return false;
    // The temporary file sits in the target's folder because rename can't move a file across
    // filesystems.
    std::filesystem::path temp = path;
    temp += ".tmp";
    // whatever an earlier, killed save left there goes; O_EXCL then never opens a pipe or follows
    // a link someone put in its place
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, c_FileMode);
    if (fd < 0) {
        error = Reason("can't create " + temp.string());
        return false;
    }
    WriteKillPoint::Reach(path, "temporary file created");
    bool ok = WriteAndClose(fd, content, true, temp, error);
    if (ok) WriteKillPoint::Reach(path, "written and flushed");
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = Reason("can't rename " + temp.string() + " to " + path.string());
    }
    // Until the rename succeeds the target keeps its old content, so only the temporary file has
    // to go.
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    WriteKillPoint::Reach(path, "renamed");
    // make the rename itself durable
    const auto dirPath = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    int dir = ::open(dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place, so a folder that can't be opened or flushed does not
    // make the result false.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool TextFile::Append(const std::filesystem::path& path, std::string_view content, std::string& error) {
    if (!EnsureDirectory(path, error)) return false;
    // O_APPEND puts each write at the file's current end, even when another process has added to
    // it since the open.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, c_FileMode);
    if (fd < 0) {
        // a pipe nobody reads answers ENXIO
        error = errno == ENXIO ? NotRegular(path) : Reason("can't open " + path.string());
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = NotRegular(path);
        ::close(fd);
        return false;
    }
    // The mode given to open applies only to a file it creates; an existing one with 0644 is set
    // to 0600 here, before the new content goes in.
    if (info.st_mode & 077) ::fchmod(fd, c_FileMode);
    WriteKillPoint::Reach(path, "opened");
    return WriteAndClose(fd, content, false, path, error);
}

bool TextFile::MakeFolders(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    if (dir.empty() || std::filesystem::is_directory(dir, ec)) return true;
    // Parents come first: for a/b/c with only a present, b is made before c. Comparing with the
    // parent ends the recursion at the root, which is its own parent.
    if (dir.has_parent_path() && dir.parent_path() != dir && !MakeFolders(dir.parent_path(), error)) return false;
    // EEXIST is accepted since another process may have made the folder meanwhile; the check that
    // follows tells a folder from anything else with that name.
    if (::mkdir(dir.c_str(), c_FolderMode) != 0 && errno != EEXIST) {
        error = Reason("can't create the folder " + dir.string());
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "can't create the folder " + dir.string() + ": something else has that name";
        return false;
    }
    return true;
}

// False for a regular file, for a link to one and for a path where nothing exists.
bool TextFile::IsSomethingElse(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return !S_ISREG(info.st_mode);
    // a link to nothing is something else too
    return ::lstat(path.c_str(), &info) == 0;
}

// True for a file ending in "ab", false for "ab\n". An empty, missing, unreadable or non-regular
// one answers false, because last starts as a newline.
bool TextFile::EndsInsideLine(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat info {};
    char last = '\n';
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        ::pread(fd, &last, 1, info.st_size - 1) != 1)
        last = '\n';
    ::close(fd);
    return last != '\n';
}

std::filesystem::path TextFile::SetAside(const std::filesystem::path& path, std::string& error) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path base = path;
    base += ".corrupt-" + std::to_string(stamp);
    std::filesystem::path target = base;
    struct stat info {};
    // rename would replace an existing file, so a free name is sought first: a second file set
    // aside in the same second gets "-2", the next "-3". lstat also counts a link to nothing as
    // taken.
    for (int n = 2; ::lstat(target.c_str(), &info) == 0; ++n) {
        target = base;
        target += '-';
        target += std::to_string(n);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        error = Reason("can't rename " + path.string() + " to " + target.string());
        return {};
    }
    // Renaming keeps the old rights, so they are tightened afterwards.
    KeepPrivate(target);
    return target;
}

void TextFile::KeepPrivate(const std::filesystem::path& path) {
    struct stat info {};
    // lstat leaves links alone, since chmod would follow one and change its target. Only group and
    // other bits go: 0644 becomes 0600. A failure is not reported.
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077))
        ::chmod(path.c_str(), info.st_mode & 0700);
}

}  // namespace engine
