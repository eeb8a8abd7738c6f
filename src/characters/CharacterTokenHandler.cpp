/*
 * Keeps a token count and shows it in a text that is hidden while the count is zero.
 */
#include "characters/CharacterTokenHandler.h"

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Tolvern {

void CharacterTokenHandler::RemoveTokens() {
    if (_tokenText) _tokenText->gameObject()->SetActive(false);
    TokenCount = 0;
}

void CharacterTokenHandler::AddToken() {
    // Only the step from 0 to 1 needs to show the text, as RemoveTokens is what hides it.
    if (TokenCount == 0 && _tokenText) _tokenText->gameObject()->SetActive(true);
    TokenCount += 1;
    // A burst still playing is left to run, so tokens added quickly do not restart it.
    if (_addTokenParticle && !_addTokenParticle->isPlaying()) _addTokenParticle->Play();
    if (_tokenText) _tokenText->SetText("<sprite=0> " + std::to_string(TokenCount));
}

}  // namespace Tolvern
