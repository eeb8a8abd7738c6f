/*
 * Builds number texts from the decimal digits themselves, so shortening cuts and never rounds.
 */
#include "economy/wallets/NumberParser.h"

namespace Tolvern {

std::string NumberParser::FromNumberToShortText(int number) {
    std::string s = std::to_string(number);
    const std::size_t n = s.size();
    if (n < 4) return s;
    // Keeps one digit beyond the whole units: 12345 leaves "123", then "12.3K"; 1234567 leaves
    // "12", then "1.2M".
    std::string t = s.substr(0, n - (n <= 6 ? 2 : 5));
    const char unit = n <= 6 ? 'K' : 'M';
    const char last = t.back();
    t.pop_back();
    if (last != '0') {
        t += '.';
        t += last;
    }
    t += unit;
    return t;
}

std::string NumberParser::NumberToPositionText(int number) {
    std::string s = std::to_string(number);
    switch (s.back()) {
        case '1': return s + "ST";
        case '2': return s + "ND";
        case '3': return s + "RD";
        default: return s + "TH";
    }
}

}  // namespace Tolvern
