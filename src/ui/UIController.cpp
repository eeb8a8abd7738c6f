#include "ui/UIController.h"

namespace Tolvern {

void UIController::UpdateProgressBar(const std::vector<float>& fill) {
    for (size_t i = 0; i < _targetFill.size(); ++i) _targetFill[i] = i < fill.size() ? fill[i] : 0.0f;
}

int UIController::GetVictoryTeamIndex() const {
    int best = 0;
    for (int i = 1; i < static_cast<int>(_targetFill.size()); ++i) {
        if (_targetFill[i] >= _targetFill[best]) best = i;
    }
    return best;
}

}  // namespace Tolvern
