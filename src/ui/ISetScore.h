/*
 * Interface for receivers of a score from 0 to 255.
 */
#pragma once
#include <cstdint>

namespace Tolvern {

class ISetScore {
public:
    virtual ~ISetScore() = default;
    virtual void SetScore(std::uint8_t score) = 0;
};

}  // namespace Tolvern
