#pragma once
#include <map>
#include <string>
#include <vector>

#include "ui/Locale.h"

namespace Tolvern {

// The interface texts: per key, one text per locale code ("en", "ja", "ko").
class LocalizationTable {
public:
    struct LocalizedText {
        std::string key;  // the locale code
        std::string text;
    };

    void Set(const std::string& key, std::vector<LocalizedText> texts) { _texts[key] = std::move(texts); }
    // Blanks are dropped from the key; a key or locale the table lacks reads as that key, so a
    // missing text shows up on screen instead of an empty label.
    std::string GetText(const std::string& key, Locale locale) const;

private:
    std::map<std::string, std::vector<LocalizedText>> _texts;
};

}  // namespace Tolvern
