#pragma once
// Ordinal string operations with the runtime's meaning. Indexes are UTF-16 units (see Utf16.h).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// char.IsWhiteSpace over code points.
bool IsWhiteSpace(char32_t cp);

std::string Trim(std::string_view s);
std::string TrimStart(std::string_view s);
std::string TrimEnd(std::string_view s);
// Removes any of `chars` (ASCII) from both ends.
std::string Trim(std::string_view s, std::string_view chars);

// Splits on any of the (ASCII) separators; empty entries are kept unless asked otherwise.
std::vector<std::string> Split(std::string_view s, std::string_view separators, bool removeEmpty = false);
// Splits on a whole separator text.
std::vector<std::string> SplitOn(std::string_view s, std::string_view separator, bool removeEmpty = false);
std::string Join(std::string_view separator, const std::vector<std::string>& parts);

bool Contains(std::string_view s, std::string_view part);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
// The UTF-16 index of the first occurrence, or -1.
int IndexOf(std::string_view s, std::string_view part);
// Replaces every occurrence; an empty `from` throws ArgumentException.
std::string Replace(std::string_view s, std::string_view from, std::string_view to);

// Invariant simple case mapping of every code point.
std::string ToLowerInvariant(std::string_view s);
std::string ToUpperInvariant(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
