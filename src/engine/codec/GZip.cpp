/*
 * Packs and unpacks gzip data held in memory through zlib. Compress sizes its buffer for the worst
 * case and finishes in one deflate call, while Decompress cannot know its output size and gathers
 * it in chunks. Both release the zlib state before they return or throw their own errors.
 */
#include "engine/codec/GZip.h"

#include <zlib.h>

#include <string>

#include "engine/core/Exceptions.h"

namespace engine {

std::vector<uint8_t> GZip::Compress(const std::vector<uint8_t>& data) {
    z_stream s{};
    // 15 is the largest window, and adding 16 makes zlib write the gzip header and trailer instead
    // of its own.
    if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw IOException("GZip: cannot start compression.");
    }
    // deflateBound needs the initialised stream, and gives a size at which a single Z_FINISH call
    // can complete.
    std::vector<uint8_t> out(deflateBound(&s, data.size()) + 32);
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    // Checked after deflateEnd so that a failure does not leak the state. Anything but
    // Z_STREAM_END means the output is incomplete.
    if (rc != Z_STREAM_END) throw IOException("GZip: compression failed.");
    return out;
}

std::vector<uint8_t> GZip::Decompress(const std::vector<uint8_t>& data, size_t maxOutput) {
    z_stream s{};
    if (inflateInit2(&s, 16 + 15) != Z_OK) throw IOException("GZip: cannot start decompression.");
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        s.next_out = chunk;
        s.avail_out = sizeof chunk;
        rc = inflate(&s, Z_NO_FLUSH);
        // Z_BUF_ERROR means no progress was possible, as with empty input; it ends the loop like
        // damaged data.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            std::string why = s.msg ? s.msg : (rc == Z_BUF_ERROR ? "unexpected end of data" : "bad data");
            inflateEnd(&s);
            throw IOException(
                "The archive entry was compressed using an unsupported compression method or is damaged: " +
                why + ".");
        }
        // avail_out is the unused part of the chunk, so the difference is what this call produced.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - s.avail_out));
        // Tested after each chunk, the last one too, so the buffer passes the cap by at most 16384
        // bytes before the throw.
        if (out.size() > maxOutput) {
            inflateEnd(&s);
            throw IOException("GZip: decompressed data exceeds the allowed size.");
        }
        // Room was left in the chunk but the input ran out before the end mark, so the stream is
        // cut short. A full chunk instead goes round again, as zlib may still hold output.
        if (rc != Z_STREAM_END && s.avail_in == 0 && s.avail_out != 0) {
            inflateEnd(&s);
            throw IOException(
                "The archive entry was compressed using an unsupported compression method or is damaged: "
                "unexpected end of data.");
        }
    }
    inflateEnd(&s);
    return out;
}

}  // namespace engine
