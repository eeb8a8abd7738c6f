#pragma once
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/localisation/Locale.h"

namespace Tolvern {

// A text for one locale.
struct LocaleText {
    Locale key = Locale::en;
    std::string value;
};

// The interface texts: per key, the English, Japanese and Korean text.
//
// The table is a CSV text (RFC 4180 quoting): a header line, then rows of key, a column that
// is not read, en, ja, ko. Fields may be quoted; inside quotes commas are kept and a doubled
// quote is one quote; a quoted field does not run past its line. Lines end in LF or CRLF; a
// UTF-8 byte-order mark at the start is skipped. Blank lines are skipped. A row with fewer
// fields leaves its missing languages empty; those read as English. A row that cannot be read
// (a quote left open or misplaced, more than five fields, no key or English text, a key seen
// before) is skipped with a warning naming its line, and the rest of the table loads.
class LocalizationTable {
public:
    using Row = std::array<LocaleText, 3>;

    // The CSV text the table is filled from.
    std::string _localizationFile;
    // Only for the diagnostic line of IsContaineString.
    std::string IsContaine = "inventory.cloth_rarity_rare";

    // Clears this table and fills it from `table`; answers the rows stored.
    int ReadExcele(std::string_view table);
    int FillTableFromCSV() { return ReadExcele(_localizationFile); }

    // Blanks are dropped from the key. A key the table lacks reads as that key (logged once per
    // key); a language the row lacks reads as its English text (logged once per key).
    const std::string& GetText(std::string_view key, Locale locale) const;

    // Sets one row (code-built tables).
    void Set(const std::string& key, Row texts);
    void Set(const std::string& key, std::vector<std::pair<std::string, std::string>> byCode);
    bool Contains(std::string_view key) const { return _table.find(std::string(key)) != _table.end(); }
    std::size_t Count() const { return _table.size(); }

    void IsContaineString() const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Row, Hash, std::equal_to<>> _table;
    // Keys already reported (missing key, missing language), each kept as its answer.
    mutable std::unordered_set<std::string, Hash, std::equal_to<>> _missingKeys;
    mutable std::unordered_set<std::string, Hash, std::equal_to<>> _fallbackKeys;
};

// Splits one CSV line (without its line end) into fields. Answers "" or what is wrong with it.
std::string SplitCsvLine(std::string_view line, std::vector<std::string>& fields);

}  // namespace Tolvern
