/*
 * Loads the interface texts from CSV and answers lookups by key and language. The reader cuts the
 * text into lines, has each split into fields and stores the rows that pass a chain of checks. A
 * lookup falls back from the wanted language to English, and from an unknown key to the key
 * itself. Both fallbacks are remembered in sets, so a warning is not repeated until the next read
 * clears them.
 */
#include "ui/localisation/LocalizationTable.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/text/Format.h"

namespace Tolvern {

// Each pass of the outer loop reads one field and stops at its comma or at the line's end. A
// trailing comma starts one more, empty field: "a," gives "a" and "". On a fault, fields holds
// only what was read so far.
std::string SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    for (;;) {
        std::string& field = fields.emplace_back();
        if (i < n && line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= n) return "a quoted field is not closed";
                if (line[i] == '"') {
                    // A doubled quote adds one quote and stays inside the field; a single one
                    // closes it.
                    if (i + 1 < n && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < n && line[i] != ',') return "text after a closing quote";
        } else {
            const std::size_t end = std::min(line.find(',', i), n);
            const std::string_view raw = line.substr(i, end - i);
            if (raw.find('"') != std::string_view::npos) return "a quote inside an unquoted field";
            field.assign(raw);
            i = end;
        }
        if (i >= n) return "";
        ++i;  // the comma
    }
}

int LocalizationTable::ReadExcele(std::string_view text) {
    _table.clear();
    _missingKeys.clear();
    _fallbackKeys.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> fields;
    std::size_t pos = 0;
    int lineNumber = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // May land one past the end when the last line has no LF; the loop condition then stops.
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNumber == 1 || line.empty()) continue;  // the header, blank lines
        std::string fault = SplitCsvLine(line, fields);
        // Each check runs only if the earlier ones passed, so the first fault is the one reported.
        // A successful split leaves at least one field, which makes fields[0] valid here.
        if (fault.empty() && fields.size() > 5) fault = "more than five fields";
        if (fault.empty() && fields[0].empty()) fault = "no key";
        if (fault.empty() && (fields.size() < 3 || fields[2].empty())) fault = "no English text";
        // The first row with a key wins; a later duplicate does not replace it.
        if (fault.empty() && _table.find(fields[0]) != _table.end()) fault = "the key \"" + fields[0] + "\" is there already";
        if (!fault.empty()) {
            engine::Debug::LogWarning(
                engine::Format("Localisation table, line {0} skipped: {1}", lineNumber, fault));
            continue;
        }
        // The order must match the numbers of Locale, because GetText uses the locale as an index
        // into the row.
        Row row{LocaleText{Locale::en, {}}, LocaleText{Locale::ja, {}}, LocaleText{Locale::ko, {}}};
        // Texts start at column 2, after the key and the unread column. A row of three fields
        // fills only English and leaves the other two empty.
        for (std::size_t k = 0; k < 3 && k + 2 < fields.size(); ++k) row[k].value = std::move(fields[k + 2]);
        _table.emplace(std::move(fields[0]), std::move(row));
    }
    return static_cast<int>(_table.size());
}

// The reference points into the table or into _missingKeys, never at the local copy of the key.
// Adding other keys leaves it valid, but the next ReadExcele clears both containers and ends its
// life.
const std::string& LocalizationTable::GetText(std::string_view key, Locale locale) const {
    std::string plain;
    if (key.find(' ') != std::string_view::npos) {
        plain.assign(key);
        plain.erase(std::remove(plain.begin(), plain.end(), ' '), plain.end());
        // The view now refers to plain, which therefore has to live until the function returns.
        key = plain;
    }
    auto found = _table.find(key);
    if (found == _table.end()) {
        auto missing = _missingKeys.find(key);
        if (missing == _missingKeys.end()) {
            missing = _missingKeys.emplace(key).first;
            engine::Debug::LogWarning(engine::Format("Localisation: no text for the key \"{0}\"", *missing));
        }
        return *missing;
    }
    const Row& row = found->second;
    const auto index = static_cast<std::size_t>(locale);
    if (index < row.size() && !row[index].value.empty()) return row[index].value;
    // Remembered by key alone: once a missing ja text is reported, a missing ko text of the same
    // key stays quiet.
    if (_fallbackKeys.find(key) == _fallbackKeys.end()) {
        _fallbackKeys.emplace(key);
        engine::Debug::LogWarning(engine::Format("Localisation: \"{0}\" has no {1} text; English is shown", found->first,
                                                 engine::Enum::ToString(locale)));
    }
    return row[0].value;
}

void LocalizationTable::Set(const std::string& key, Row texts) {
    _table[key] = std::move(texts);
}

// Replaces the whole row, so a language not given becomes empty and reads as English. A code other
// than "en", "ja" or "ko" is ignored, and the last of a repeated code wins.
void LocalizationTable::Set(const std::string& key, std::vector<std::pair<std::string, std::string>> byCode) {
    Row row{LocaleText{Locale::en, {}}, LocaleText{Locale::ja, {}}, LocaleText{Locale::ko, {}}};
    for (auto& [code, text] : byCode)
        for (LocaleText& t : row)
            if (engine::Enum::ToString(t.key) == code) t.value = std::move(text);
    _table[key] = std::move(row);
}

void LocalizationTable::IsContaineString() const {
    engine::Debug::Log(std::string("IsContaineString:  ") + (Contains(IsContaine) ? "True" : "False"));
}

}  // namespace Tolvern
