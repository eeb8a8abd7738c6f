#pragma once
// Strings are UTF-8; lengths, indexes and cuts that game code counts are in UTF-16 units, as
// the runtime counts them. Invalid UTF-8 reads as U+FFFD, one per bad byte. A cut that would
// fall inside a surrogate pair moves back one unit, so the result is always valid UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::u16string ToUtf16(std::string_view utf8);
// Lone surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view utf16);

size_t Utf16Length(std::string_view utf8);
// The unit at `index`; throws IndexOutOfRangeException past the end.
char16_t Utf16At(std::string_view utf8, size_t index);
// Units [start, start + length), clamped to the text; never splits a surrogate pair.
std::string Utf16Substring(std::string_view utf8, size_t start, size_t length = std::string::npos);
// Decodes one code point at `pos`, advancing it; bad sequences give U+FFFD and one byte.
char32_t DecodeUtf8(std::string_view utf8, size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine
