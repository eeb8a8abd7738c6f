/*
 * Passes match HUD calls on to the progress bar and the try-weapon panel, keeping its own copy of
 * the bar colours, shown flag and time. Awake makes sure a bar exists; calls made without one
 * still update that copy. Opening the panel stops scaled time, and closing is left to the panel's
 * OnClose.
 */
#include "ui/UIController.h"

#include "core/Colors/ColorHolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "ui/hud/ProgressBar.h"
#include "ui/hud/TryoutPanel.h"

namespace Tolvern {

void UIController::Awake() {
    if (!_progressBar) _progressBar = gameObject()->AddComponent<ProgressBar>();
}

void UIController::SetProgressBarColors() {
    // Stored first, so BarColors() already gives the new colours when SetColors, which takes no
    // arguments, runs.
    for (int i = 0; i < kBarTeams; ++i) _barColors[i] = ColorHolder::RandomizedTeam(i).Progress;
    if (_progressBar) _progressBar->SetColors();
}

void UIController::ShowProgressBar(int teams, int seconds) {
    if (_progressBarObject) _progressBarObject->SetActive(true);
    _isProgressBarShown = true;
    _gameTime = seconds;
    if (_progressBar) _progressBar->Show(teams, seconds);
}

void UIController::HideProgressBar() {
    if (_progressBar) _progressBar->Hide();
    if (_progressBarObject) _progressBarObject->SetActive(false);
    _isProgressBarShown = false;
}

void UIController::UpdateProgressBar(const std::vector<float>& fill) {
    std::array<float, kBarTeams> four{};
    // Both bounds matter: {0.5, 0.3} becomes {0.5, 0.3, 0, 0}, and a fifth entry is dropped.
    for (size_t i = 0; i < four.size() && i < fill.size(); ++i) four[i] = fill[i];
    UpdateProgressBar(four);
}

void UIController::UpdateProgressBar(const std::array<float, kBarTeams>& fill) {
    if (_progressBar) _progressBar->SetFill(fill.data());
}

void UIController::UpdateGameTime(int seconds) {
    _gameTime = seconds;
    if (_progressBar) _progressBar->UpdateTime(seconds);
}

void UIController::ShowTryout() {
    // Leaves before time is touched, so scaled time stops only when a panel is really opened.
    if (!_tryoutObject || IsTryoutOpen() || !_tryoutObject->CheckCanTry()) return;
    // On top of the HUD while it is up.
    _tryoutObject->transform()->SetAsLastSibling();
    _tryoutObject->gameObject()->SetActive(true);
    engine::Time::SetTimeScale(0);
}

void UIController::CloseTryout() {
    if (IsTryoutOpen()) _tryoutObject->OnClose();
}

bool UIController::IsTryoutOpen() const {
    return _tryoutObject && _tryoutObject->gameObject()->activeSelf();
}

const std::array<float, UIController::kBarTeams>& UIController::TargetFill() const {
    // Static because the method returns a reference, which must outlive the call.
    static constexpr std::array<float, kBarTeams> kNone{};
    return _progressBar ? _progressBar->TargetFill() : kNone;
}

int UIController::GetVictoryTeamIndex() const { return _progressBar ? _progressBar->GetMaxIndex() : 0; }

}  // namespace Tolvern
