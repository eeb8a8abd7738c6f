/*
 * Checks the binary layout, the errors on damaged input and reading through another stream. Values
 * go through BinaryWriter into memory and come back through BinaryReader, while damaged cases
 * start from hand-written bytes. Two helper streams sit in between: one alters the bytes and the
 * other hands them out singly, so the reader is shown to rely on nothing but the Stream interface.
 */
#include "engine/storage/BinaryReader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/storage/BinaryWriter.h"

using namespace engine;

namespace {

// A decorating layer of the kind the legacy cipher streams are: XOR with a repeating key.
class XorLayer : public Stream {
public:
    // The inner stream is held by reference and must outlive the layer.
    XorLayer(Stream& inner, uint8_t key) : inner_(inner), key_(key) {}
    bool CanRead() const override { return inner_.CanRead(); }
    bool CanSeek() const override { return inner_.CanSeek(); }
    bool CanWrite() const override { return inner_.CanWrite(); }
    int64_t Length() const override { return inner_.Length(); }
    int64_t Position() const override { return inner_.Position(); }
    void SetPosition(int64_t p) override { inner_.SetPosition(p); }
    void Flush() override { inner_.Flush(); }
    int64_t Seek(int64_t o, SeekOrigin s) override { return inner_.Seek(o, s); }
    void SetLength(int64_t l) override { inner_.SetLength(l); }
    // Only the bytes actually received are decoded. XOR with the same key undoes itself, and as
    // the key does not depend on the position, seeking needs no adjustment.
    int Read(uint8_t* b, int off, int n) override {
        int got = inner_.Read(b, off, n);
        for (int i = 0; i < got; ++i) b[off + i] ^= key_;
        return got;
    }
    // Enciphers in place, so the caller's buffer holds the altered bytes afterwards.
    void Write(uint8_t* b, int off, int n) override {
        for (int i = 0; i < n; ++i) b[off + i] ^= key_;
        inner_.Write(b, off, n);
    }

private:
    Stream& inner_;
    uint8_t key_;
};

// Answers one byte per Read, as a slow pipe or file may.
class Trickle : public MemoryStream {
public:
    using MemoryStream::MemoryStream;
    // Passes a request for zero bytes on unchanged; larger ones are cut to one, so every
    // multi-byte value takes several rounds in Fill.
    int Read(uint8_t* b, int off, int n) override { return MemoryStream::Read(b, off, n > 0 ? 1 : 0); }
};

}  // namespace

TEST(BinaryReader, LayoutIsLittleEndianWithVarintStrings) {
    MemoryStream ms;
    BinaryWriter w(ms);
    w.Write(static_cast<uint8_t>(7));
    w.Write(true);
    w.Write(int32_t{-2});
    w.Write(uint32_t{0x01020304});
    w.Write(1.5f);
    w.Write(-0.25);
    w.Write(std::string(200, 'z'));  // length 200 needs two varint bytes
    w.Write("é");
    // Covers the first 14 bytes: byte, bool, -2, 0x01020304 and 1.5f, whose bits 0x3FC00000 appear
    // lowest byte first.
    const std::vector<uint8_t> head = {7, 1, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0, 0, 0xC0, 0x3F};
    ASSERT_GE(ms.ToArray().size(), head.size());
    EXPECT_EQ(std::vector<uint8_t>(ms.ToArray().begin(), ms.ToArray().begin() + head.size()), head);
    // The double fills bytes 14 to 21, so the string length begins at 22.
    EXPECT_EQ(ms.ToArray()[22], 0xC8);  // 200 = 0x48 | 0x80, then 0x01
    EXPECT_EQ(ms.ToArray()[23], 0x01);

    Trickle in(ms.ToArray());
    BinaryReader r(in);
    EXPECT_EQ(r.ReadByte(), 7);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_EQ(r.ReadInt32(), -2);
    EXPECT_EQ(r.ReadUInt32(), 0x01020304u);
    EXPECT_EQ(r.ReadSingle(), 1.5f);
    EXPECT_EQ(r.ReadDouble(), -0.25);
    EXPECT_EQ(r.ReadString(), std::string(200, 'z'));
    EXPECT_EQ(r.ReadString(), "é");
    // Every value has been consumed exactly, so one more byte must hit the end.
    EXPECT_THROW(r.ReadByte(), EndOfStreamException);
}

TEST(BinaryReader, DamagedInputThrowsTheRuntimeExceptions) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int op;  // 0 int32, 1 string, 2 double
    };
    // The huge length decodes to 2147483647 with no text behind it. The reader should fail on its
    // first chunk, not allocate the whole size.
    const Case cases[] = {
        {"short int32", {1, 2, 3}, 0},
        {"string longer than the data", {10, 'a', 'b'}, 1},
        {"huge string length", {0xFF, 0xFF, 0xFF, 0xFF, 0x07}, 1},
        {"short double", {0, 0, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        MemoryStream ms(c.bytes);
        BinaryReader r(ms);
        SCOPED_TRACE(c.name);
        if (c.op == 0) {
            EXPECT_THROW(r.ReadInt32(), EndOfStreamException);
        } else if (c.op == 1) {
            EXPECT_THROW(r.ReadString(), EndOfStreamException);
        } else {
            EXPECT_THROW(r.ReadDouble(), EndOfStreamException);
        }
    }
    // The fifth byte still asks for more, so the exception comes before the sixth is read.
    MemoryStream sixBytes(std::vector<uint8_t>{0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
    EXPECT_THROW(BinaryReader(sixBytes).ReadString(), FormatException);
    // The last byte adds 0x0F << 28, which fills all 32 bits and gives a length of -1.
    MemoryStream negative(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
    EXPECT_THROW(BinaryReader(negative).ReadString(), IOException);
    MemoryStream nonZeroBool(std::vector<uint8_t>{2});
    EXPECT_TRUE(BinaryReader(nonZeroBool).ReadBoolean());
    MemoryStream few(std::vector<uint8_t>{1, 2});
    // Unlike the other readers, ReadBytes returns the 2 bytes it found instead of throwing.
    EXPECT_EQ(BinaryReader(few).ReadBytes(5).size(), 2u);
}

TEST(BinaryReader, WorksThroughADecoratingLayer) {
    MemoryStream file;
    XorLayer out(file, 0x5A);
    BinaryWriter w(out);
    w.Write(int32_t{123456});
    w.Write("save");
    // The low byte of 123456 is 0x40, and 0x40 ^ 0x5A stores 0x1A.
    EXPECT_NE(file.ToArray()[0], 123456 & 0xFF);  // enciphered on the way down

    MemoryStream back(file.ToArray());
    XorLayer in(back, 0x5A);
    // The layer forwards this to the inner stream, so reading starts at the first stored byte.
    in.SetPosition(0);
    BinaryReader r(in);
    EXPECT_EQ(r.ReadInt32(), 123456);
    EXPECT_EQ(r.ReadString(), "save");
}
