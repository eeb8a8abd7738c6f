/*
 * Maps enum values to text and back through a table of names and numbers. MakeEnumInfo builds the
 * table from a registration, and the templates in Enum.h widen values to long long before they
 * call Format or TryParse. Members stay in declaration order, so the first match wins when two
 * share a value.
 */
#include "engine/text/Enum.h"

#include <algorithm>

#include "engine/text/NumberParse.h"

namespace engine {
namespace {

// Narrows the view without copying, so the result lives only as long as the text behind it.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
    // Equal sizes also keep std::equal from reading past the end of b.
    if (a.size() != b.size()) return false;
    if (!ignoreCase) return a == b;
    return std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        // Folds ASCII letters only; other bytes must match exactly.
        auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return low(x) == low(y);
    });
}

}  // namespace

// Pairs the nth name with the nth value. The names arrive as one text such as "Left, Right", hence
// the trimming.
EnumInfo MakeEnumInfo(const char* typeName, bool flags, const char* names, std::vector<long long> values) {
    EnumInfo info;
    info.typeName = typeName;
    info.flags = flags;
    std::string_view all = names;
    size_t i = 0;
    while (!all.empty() && i < values.size()) {
        size_t comma = all.find(',');
        info.members.emplace_back(std::string(TrimBlanks(all.substr(0, comma))), values[i++]);
        all = comma == std::string_view::npos ? std::string_view() : all.substr(comma + 1);
    }
    return info;
}

// The pointer refers into members and is valid only while they stay unchanged.
const std::string* EnumInfo::NameOf(long long value) const {
    for (auto& m : members) {
        if (m.second == value) return &m.first;
    }
    return nullptr;
}

std::string EnumInfo::Format(long long value) const {
    // An exact name comes first, so a named zero or a named combination prints as itself.
    if (const std::string* name = NameOf(value)) return *name;
    if (!flags || value <= 0) return std::to_string(value);
    // Largest flags first, as the runtime picks them; printed in ascending order.
    std::vector<std::pair<std::string, long long>> sorted = members;
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.second > b.second; });
    long long rest = value;
    std::vector<const std::string*> picked;
    for (auto& m : sorted) {
        // Takes a member only if all its bits are still left; zero would match everything. With
        // Left 1, Right 2 and Top 4, value 5 takes Top, then Left, and prints "Left, Top".
        if (m.second != 0 && (rest & m.second) == m.second) {
            rest &= ~m.second;
            picked.push_back(&m.first);
        }
    }
    // One bit without a name turns the whole value into a number.
    if (rest != 0) return std::to_string(value);
    std::string out;
    for (auto it = picked.rbegin(); it != picked.rend(); ++it) {
        if (!out.empty()) out += ", ";
        out += **it;
    }
    return out;
}

bool EnumInfo::TryParse(std::string_view text, bool ignoreCase, long long& value) const {
    value = 0;
    std::string_view s = TrimBlanks(text);
    if (s.empty()) return false;
    // A number is accepted even if no member has that value.
    if ((s[0] >= '0' && s[0] <= '9') || s[0] == '-' || s[0] == '+') {
        return TryParseLong(s, value);
    }
    long long result = 0;
    while (true) {
        size_t comma = s.find(',');
        std::string_view part = TrimBlanks(s.substr(0, comma));
        bool found = false;
        for (auto& m : members) {
            if (SameName(m.first, part, ignoreCase)) {
                // "Left, Right" gives 1 | 2 = 3. The value is handed out only after every part is
                // found.
                result |= m.second;
                found = true;
                break;
            }
        }
        if (!found) return false;
        if (comma == std::string_view::npos) break;
        s = s.substr(comma + 1);
    }
    value = result;
    return true;
}

void Enum::ThrowNotFound(std::string_view text) {
    throw ArgumentException("Requested value '" + std::string(text) + "' was not found.");
}

}  // namespace engine
