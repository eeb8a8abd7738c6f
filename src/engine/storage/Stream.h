#pragma once
// Seekable byte streams in the runtime's shape: Read/Write work on (buffer, offset, count), so
// a decorating stream (a cipher layer, say) can derive from Stream, wrap another one and
// override only what it changes. Streams are not thread-safe.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

enum class SeekOrigin { Begin, Current, End };

class Stream {
public:
    virtual ~Stream() = default;

    virtual bool CanRead() const = 0;
    virtual bool CanSeek() const = 0;
    virtual bool CanWrite() const = 0;
    virtual int64_t Length() const = 0;
    virtual int64_t Position() const = 0;
    virtual void SetPosition(int64_t position) = 0;
    virtual void Flush() = 0;
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual void SetLength(int64_t length) = 0;
    // Reads up to `count` bytes into buffer[offset...]; returns how many, 0 at the end.
    virtual int Read(uint8_t* buffer, int offset, int count) = 0;
    // Writes buffer[offset .. offset+count). Non-const: a layer may transform it in place.
    virtual void Write(uint8_t* buffer, int offset, int count) = 0;
    virtual void Close() {}

    // -1 at the end of the stream.
    int ReadByte();
    void WriteByte(uint8_t value);
};

// A stream over a growable byte array.
class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

    bool CanRead() const override { return true; }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return true; }
    int64_t Length() const override { return static_cast<int64_t>(data_.size()); }
    int64_t Position() const override { return position_; }
    void SetPosition(int64_t position) override;
    void Flush() override {}
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t length) override;
    int Read(uint8_t* buffer, int offset, int count) override;
    void Write(uint8_t* buffer, int offset, int count) override;

    const std::vector<uint8_t>& ToArray() const { return data_; }

private:
    std::vector<uint8_t> data_;
    int64_t position_ = 0;
};

enum class FileMode { CreateNew, Create, Open, OpenOrCreate, Truncate, Append };
enum class FileAccess { Read, Write, ReadWrite };

// A stream over a file. Opening a missing file for reading throws FileNotFoundException;
// other failures throw IOException. Closed by Close() or the destructor.
class FileStream : public Stream {
public:
    FileStream(const std::filesystem::path& path, FileMode mode, FileAccess access = FileAccess::ReadWrite);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool CanRead() const override { return fd_ >= 0 && access_ != FileAccess::Write; }
    bool CanSeek() const override { return fd_ >= 0; }
    bool CanWrite() const override { return fd_ >= 0 && access_ != FileAccess::Read; }
    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;
    void Flush() override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t length) override;
    int Read(uint8_t* buffer, int offset, int count) override;
    void Write(uint8_t* buffer, int offset, int count) override;
    void Close() override;

private:
    void CheckOpen() const;
    int fd_ = -1;
    FileAccess access_;
    std::filesystem::path path_;
};

}  // namespace engine
