#pragma once
// The project's quality levels: a list of names and the current index. Headless, a level only
// records which one is applied; the shadow distance is kept for the cameras' owners to read.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    // The project's table, lowest first.
    static inline std::vector<std::string> names = {"Low", "Medium"};
    static inline float shadowDistance = 52.0f;

    static int GetQualityLevel() { return level_; }
    // An index outside the table is ignored (the current level stays).
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true) {
        if (index >= 0 && index < static_cast<int>(names.size())) level_ = index;
    }
    static void Reset() {
        names = {"Low", "Medium"};
        shadowDistance = 52.0f;
        level_ = 1;
    }

private:
    static inline int level_ = 1;
};

}  // namespace engine
