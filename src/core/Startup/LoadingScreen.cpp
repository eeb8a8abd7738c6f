/*
 * Drives the loading overlay through static calls that reach the current instance by a shared
 * handle. Awake fills the handle and makes the object persistent, so callers need no reference and
 * can go on reporting across a scene change. If several screens wake, the last one receives the
 * calls.
 */
#include "core/Startup/LoadingScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"

namespace Tolvern {

void LoadingScreen::Awake() {
    _ = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void LoadingScreen::UpdateInfo(const std::string& info, float progressPercent) {
    LoadingScreen* s = _.Get();
    if (!s || !s->_prprogressBar) return;
    // The format pads to two digits and drops decimals: "Load Shaders..." with 33.3 reads "Load
    // Shaders... 33%", and 5 reads "05%".
    s->_prprogressBar->SetText(engine::Format("{0} {1:00.}%", info, progressPercent));
}

void LoadingScreen::Show() {
    if (LoadingScreen* s = _.Get()) s->gameObject()->SetActive(true);
}

void LoadingScreen::Hide() {
    if (LoadingScreen* s = _.Get()) s->gameObject()->SetActive(false);
}

// Switches only the object that holds the text line; Show and Hide switch the screen's own object.
void LoadingScreen::ShowPrprogressBar() {
    if (LoadingScreen* s = _.Get(); s && s->_prprogressBar) s->_prprogressBar->gameObject()->SetActive(true);
}

void LoadingScreen::HidePrprogressBar() {
    if (LoadingScreen* s = _.Get(); s && s->_prprogressBar) s->_prprogressBar->gameObject()->SetActive(false);
}

std::string LoadingScreen::CurrentInfo() {
    LoadingScreen* s = _.Get();
    return s && s->_prprogressBar ? s->_prprogressBar->text() : std::string();
}

bool LoadingScreen::IsShown() {
    LoadingScreen* s = _.Get();
    // Also false when a parent of the screen is inactive, even after Show.
    return s && s->gameObject()->activeInHierarchy();
}

}  // namespace Tolvern
