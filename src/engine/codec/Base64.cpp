/*
 * Converts bytes to Base64 text and back, three bytes to four characters, through a 24-bit group
 * held in an integer. The vector form of Encode forwards to the string_view one, so both give the
 * same text. Decode first drops white space, then checks the length, counts the padding and
 * rebuilds the bytes group by group.
 */
#include "engine/codec/Base64.h"

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet: the index of c, 0 to 63, or -1 for any other character, '=' included.
int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

[[noreturn]] void Bad() {
    throw FormatException(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
        "padding "
        "characters, or an illegal character among the padding characters.");
}

}  // namespace

std::string Base64::Encode(std::string_view in) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    // Going through unsigned char keeps bytes from 0x80 up from sign-extending and spilling into
    // the rest of the group.
    auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(in[k])); };
    for (; i + 3 <= in.size(); i += 3) {
        // "foo" is 0x666F6F, which splits into 25, 38, 61 and 47, giving "Zm9v".
        uint32_t v = b(i) << 16 | b(i + 1) << 8 | b(i + 2);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One byte left fills two characters, the low four bits of the second being zero: "f" gives 25
    // and 32, "Zg==".
    if (in.size() - i == 1) {
        uint32_t v = b(i) << 16;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (in.size() - i == 2) {
        uint32_t v = b(i) << 16 | b(i + 1) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string Base64::Encode(const std::vector<uint8_t>& bytes) {
    return Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        clean += c;
    }
    // From here the text is whole groups of four, so the loop below can index i + k freely. Empty
    // text passes and decodes to no bytes.
    if (clean.size() % 4 != 0) {
        throw FormatException(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
            "padding "
            "characters, or an illegal character among the padding characters.");
    }
    // Stops at two, so in "Z===" the first '=' counts as data and is rejected by Value.
    size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    std::vector<uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            size_t at = i + k;
            int d;
            if (at >= clean.size() - padding) {
                if (clean[at] != '=') Bad();
                // Padding stands for zero bits, which keeps the real digits at their places in the
                // group.
                d = 0;
            } else {
                d = Value(clean[at]);
                if (d < 0) Bad();
            }
            v = v << 6 | static_cast<uint32_t>(d);
        }
        out.push_back(static_cast<uint8_t>(v >> 16));
        out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v));
    }
    // Each '=' stood for one byte that was not there: "Zg==" decodes to 66 00 00 and keeps only
    // 66.
    out.resize(out.size() - padding);
    return out;
}

}  // namespace engine
