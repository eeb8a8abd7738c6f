#include "ui/WinController.h"

#include "core/Game.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/storage/PlayerPrefs.h"
#include "platform/ITolvernAnalytics.h"
#include "ui/NameField.h"
#include "ui/WinField.h"
#include "ui/hud/WinCharacters.h"

namespace Tolvern {

void WinController::Show(bool win, const std::vector<ICharacter*>& characters, int level) {
    // What the result hands out (the cups, a box put into a slot) reaches the store as one commit.
    engine::PlayerPrefsBatch rewards;
    ++_shownCount;
    _isShown = true;
    _shownWin = win;
    _shownLevel = level;
    _shownCharacters = characters;
    if (_canvas) _canvas->SetActive(true);
    if (_winField)
        _winField->ShowField(characters, win, level);
    else if (_nextButton)
        _nextButton->SetActive(true);
    if (_winCharacters) _winCharacters->ShowCharacters(_shownCharacters, win);
    if (_winCamera) _winCamera->SetEnabled(true);
    _onShowed.Invoke();
}

void WinController::OnNextButtonClicked() {
    const bool askName = _nameField && !_nameField->IsNameChanged();
    engine::Debug::Log(std::string("OnNextButtonClicked: ") + (askName ? "True" : "False"));
    if (askName) {
        // Once the name is entered the prompt presses next again.
        engine::Handle<WinController> self(this);
        _nameField->ShowNameField([self] {
            if (WinController* screen = self.Get()) screen->OnNextButtonClicked();
        });
        return;
    }
    if (Game::Analytics) Game::Analytics->NextButtonPressed();
    HideField();
    OnExitMatchEndScene.Raise();
    if (OnNextButtonAction) {
        // The action may replace itself (the tutorial restores the menu action).
        std::function<void()> action = OnNextButtonAction;
        action();
    }
}

void WinController::HideField() {
    _isShown = false;
    if (_winField) _winField->HideField();
    if (_winCharacters) _winCharacters->HideCharacters();
    if (_winCamera) _winCamera->SetEnabled(false);
    if (_nextButton) _nextButton->SetActive(false);
    if (_canvas) _canvas->SetActive(false);
    _onHidden.Invoke();
}

}  // namespace Tolvern
