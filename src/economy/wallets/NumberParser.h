#pragma once
#include <string>

namespace Tolvern {

// Short texts of numbers for money labels and places.
class NumberParser {
public:
    // Up to three characters as written; four to six: thousands as "1.2K" (one truncated
    // decimal, dropped when 0); seven or more: millions as "1.2M". Works on the decimal text,
    // minus sign included, so -100 gives "-.1K".
    static std::string FromNumberToShortText(int number);
    // The number followed by "ST", "ND", "RD" or "TH", chosen by its last digit alone.
    static std::string NumberToPositionText(int number);
};

}  // namespace Tolvern
