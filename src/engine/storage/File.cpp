/*
 * Reads, replaces and deletes whole files through POSIX calls, and handles folders through
 * std::filesystem. Text reading loads all bytes first and then picks a decoder from the leading
 * mark. Both text and vector writes end in the pointer-and-size WriteAllBytes, the one place that
 * creates files. System call failures reach ThrowIo through errno, so cleanup on the way must
 * preserve it.
 */
#include "engine/storage/File.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Exceptions.h"
#include "engine/storage/StorageSync.h"
#include "engine/text/Utf16.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Reads errno itself, so call it before anything else can change that.
[[noreturn]] void ThrowIo(const std::string& what, const std::string& path) {
    throw IOException(what + " '" + path + "': " + std::strerror(errno));
}

// UTF-16 bytes to UTF-8; unpaired surrogates and a trailing odd byte become U+FFFD.
std::string FromUtf16(const uint8_t* p, size_t n, bool bigEndian) {
    std::u16string units;
    units.reserve(n / 2);
    for (size_t i = 0; i + 1 < n; i += 2) {
        units += static_cast<char16_t>(bigEndian ? (p[i] << 8 | p[i + 1]) : (p[i] | p[i + 1] << 8));
    }
    std::string out = engine::FromUtf16(units);
    if (n % 2) AppendUtf8(out, 0xFFFD);
    return out;
}

std::string FromUtf32Le(const uint8_t* p, size_t n) {
    std::string out;
    for (size_t i = 0; i + 3 < n; i += 4) {
        uint32_t cp = p[i] | p[i + 1] << 8 | p[i + 2] << 16 | static_cast<uint32_t>(p[i + 3]) << 24;
        AppendUtf8(out, cp);  // out-of-range values and surrogates become U+FFFD
    }
    return out;
}

// Makes a rename in this folder durable. A bare file name has an empty parent path, which stands
// for the current folder.
void SyncFolder(const fs::path& folder) {
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace

// The error_code overload makes a failed lookup answer false instead of throwing.
bool File::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

void File::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowIo("Cannot delete", path);
}

std::vector<uint8_t> File::ReadAllBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) throw FileNotFoundException("Could not find file '" + path + "'.");
        ThrowIo("Cannot open", path);
    }
    std::vector<uint8_t> out;
    uint8_t buf[64 * 1024];
    for (;;) {
        // A read may return fewer bytes than asked for, so only 0 marks the end; EINTR means a
        // signal came first and the call is repeated.
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close may overwrite errno, which ThrowIo still needs.
            int saved = errno;
            ::close(fd);
            errno = saved;
            ThrowIo("Cannot read", path);
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

std::string File::ReadAllText(const std::string& path) {
    std::vector<uint8_t> b = ReadAllBytes(path);
    const uint8_t* p = b.data();
    size_t n = b.size();
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return std::string(p + 3, p + n);
    // Must come before the UTF-16 test: this mark starts with the same FF FE.
    if (n >= 4 && p[0] == 0xFF && p[1] == 0xFE && p[2] == 0 && p[3] == 0) return FromUtf32Le(p + 4, n - 4);
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) return FromUtf16(p + 2, n - 2, false);
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) return FromUtf16(p + 2, n - 2, true);
    return std::string(p, p + n);
}

void File::WriteAllText(const std::string& path, std::string_view text) {
    WriteAllBytes(path, text.data(), text.size());
}

void File::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteAllBytes(path, bytes.data(), bytes.size());
}

void File::WriteAllBytes(const std::string& path, const void* data, size_t size) {
    static std::atomic<unsigned> counter{0};
    fs::path target(path);
    fs::path temp = target;
    // Staying beside the target keeps the rename within one file system. The process id and
    // counter keep concurrent writers, in this process or another, off each other's temporary
    // file.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) ThrowIo("Cannot create", temp.string());
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0) {
        // write may take only part of the data, so the loop advances by what was accepted.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    const bool sync = StorageSync::Enabled();
    // Syncing is skipped when StorageSync is off, or when a write has already failed.
    ok = ok && (!sync || ::fsync(fd) == 0);
    int saved = errno;
    ::close(fd);
    // After a failed write or sync the rename is not attempted, so the target keeps its old
    // content.
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        // If ok still holds, the rename failed and errno is its own; otherwise the value saved
        // before close counts.
        saved = ok ? errno : saved;
        ::unlink(temp.c_str());
        errno = saved;
        ThrowIo("Cannot write", path);
    }
    if (sync) SyncFolder(target.parent_path());
}

bool Directory::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

void Directory::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) throw IOException("Cannot create directory '" + path + "'.");
}

// Works on the text alone. Trailing slashes go first, so "/a/b/c/" gives "/a/b"; "/a" gives "/".
std::string Directory::GetParent(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    auto slash = p.find_last_of('/');
    if (slash == std::string::npos || p == "/") return "";
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

}  // namespace engine
