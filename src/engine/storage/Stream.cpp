/*
 * Implements byte streams over a growable array and over a POSIX file descriptor. The single-byte
 * helpers go through the virtual Read and Write, so they work unchanged on a derived stream.
 * MemoryStream keeps its own position, while FileStream leaves the offset to the kernel and checks
 * that the descriptor is open before each operation on it. System errors from opening, seeking,
 * resizing, reading and writing become exceptions that name the path.
 */
#include "engine/storage/Stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Exceptions.h"

namespace engine {

int Stream::ReadByte() {
    uint8_t b = 0;
    // The byte widens to int, so a stored 255 comes back as 255 and stays distinct from the -1
    // that marks the end.
    return Read(&b, 0, 1) == 1 ? b : -1;
}

void Stream::WriteByte(uint8_t value) {
    Write(&value, 0, 1);
}

// ---- MemoryStream

void MemoryStream::SetPosition(int64_t position) {
    if (position < 0) throw ArgumentOutOfRangeException("Non-negative number required.");
    position_ = position;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? position_ : Length();
    if (base + offset < 0)
        throw IOException("An attempt was made to move the position before the beginning of the stream.");
    // The new position may lie beyond the end: Read then returns 0, and the array grows only when
    // Write is called.
    position_ = base + offset;
    return position_;
}

void MemoryStream::SetLength(int64_t length) {
    if (length < 0) throw ArgumentOutOfRangeException("Non-negative number required.");
    data_.resize(static_cast<size_t>(length));
    // Shrinking pulls the position back to the new end; growing leaves it alone and appends zero
    // bytes.
    position_ = std::min(position_, length);
}

int MemoryStream::Read(uint8_t* buffer, int offset, int count) {
    if (count <= 0 || position_ >= Length()) return 0;
    int n = static_cast<int>(std::min<int64_t>(count, Length() - position_));
    std::memcpy(buffer + offset, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

void MemoryStream::Write(uint8_t* buffer, int offset, int count) {
    if (count <= 0) return;
    size_t end = static_cast<size_t>(position_) + static_cast<size_t>(count);
    // Grows only when the write passes the end, so overwriting in the middle keeps the tail. With
    // an empty array, position 2 and count 3, end is 5 and bytes 0 and 1 become zero.
    if (end > data_.size()) data_.resize(end);
    std::memcpy(data_.data() + position_, buffer + offset, static_cast<size_t>(count));
    position_ = static_cast<int64_t>(end);
}

// ---- FileStream

namespace {
[[noreturn]] void ThrowIo(const std::string& what, const std::filesystem::path& path) {
    throw IOException(what + " '" + path.string() + "': " + std::strerror(errno));
}
}  // namespace

FileStream::FileStream(const std::filesystem::path& path, FileMode mode, FileAccess access)
    : access_(access), path_(path) {
    int flags = access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
    switch (mode) {
        case FileMode::CreateNew:
            flags |= O_CREAT | O_EXCL;
            break;
        case FileMode::Create:
            flags |= O_CREAT | O_TRUNC;
            break;
        case FileMode::Open:
            break;
        case FileMode::OpenOrCreate:
            flags |= O_CREAT;
            break;
        case FileMode::Truncate:
            flags |= O_TRUNC;
            break;
        case FileMode::Append:
            flags |= O_CREAT | O_APPEND;
            break;
    }
    // The mode 0644, reduced by the umask, applies only when the call creates the file. O_CLOEXEC
    // keeps the descriptor out of programs started through exec.
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        if (errno == ENOENT) throw FileNotFoundException("Could not find file '" + path.string() + "'.");
        ThrowIo("Cannot open", path);
    }
}

FileStream::~FileStream() {
    Close();
}

void FileStream::Close() {
    if (fd_ >= 0) ::close(fd_);
    // Marking the stream closed makes a second Close do nothing, so the destructor cannot close a
    // descriptor number that has since been reused.
    fd_ = -1;
}

void FileStream::CheckOpen() const {
    if (fd_ < 0) throw IOException("Cannot access a closed file.");
}

int64_t FileStream::Length() const {
    CheckOpen();
    // Measures by seeking to the end, so the current offset is saved first and restored afterwards
    // for the next Read or Write.
    off_t cur = ::lseek(fd_, 0, SEEK_CUR);
    off_t end = ::lseek(fd_, 0, SEEK_END);
    ::lseek(fd_, cur, SEEK_SET);
    return end;
}

int64_t FileStream::Position() const {
    CheckOpen();
    return ::lseek(fd_, 0, SEEK_CUR);
}

void FileStream::SetPosition(int64_t position) {
    Seek(position, SeekOrigin::Begin);
}

void FileStream::Flush() {
    CheckOpen();
    if (CanWrite()) ::fsync(fd_);
}

int64_t FileStream::Seek(int64_t offset, SeekOrigin origin) {
    CheckOpen();
    int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(fd_, offset, whence);
    if (r < 0) ThrowIo("Cannot seek in", path_);
    return r;
}

void FileStream::SetLength(int64_t length) {
    CheckOpen();
    if (::ftruncate(fd_, length) != 0) ThrowIo("Cannot resize", path_);
}

int FileStream::Read(uint8_t* buffer, int offset, int count) {
    CheckOpen();
    if (count <= 0) return 0;
    // Retries only when a signal interrupts the call. A read may return fewer bytes than asked, so
    // callers that need an exact count must loop.
    for (;;) {
        ssize_t n = ::read(fd_, buffer + offset, static_cast<size_t>(count));
        if (n >= 0) return static_cast<int>(n);
        if (errno != EINTR) ThrowIo("Cannot read", path_);
    }
}

void FileStream::Write(uint8_t* buffer, int offset, int count) {
    CheckOpen();
    const uint8_t* p = buffer + offset;
    size_t left = count > 0 ? static_cast<size_t>(count) : 0;
    // The system may accept only part of the data: if 4 of 10 bytes are taken, p advances by 4 and
    // the loop writes the remaining 6.
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowIo("Cannot write", path_);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

}  // namespace engine
