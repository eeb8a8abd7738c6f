/*
 * Handles a death in the royal battle: the character leaves the roster, its loot drops, and the
 * player's combo and the alive counter are brought up to date. If that death decides the match,
 * the end state is entered, and entering it raises the match-ended event. Further deaths do not
 * raise the event again until ResetMatch leaves the state.
 */
#include "match/BRCharacters.h"

#include "characters/Character.h"
#include "characters/CharacterTokenHandler.h"
#include "characters/ICauseOfDeath.h"
#include "characters/Input/InputInit.h"
#include "engine/scene/Transform.h"
#include "match/BattleRoyalOffMode.h"
#include "match/CharactersController.h"
#include "match/RbTokenContainer.h"
#include "match/Targets.h"
#include "ui/AliveCounter.h"
#include "ui/Combo.h"

namespace Tolvern {

BRCharacters::BRCharacters() {
    _gameEnded.OnEnter.Add([this] { _onMatchEnded.Invoke(); });
}

void BRCharacters::RemoveCharacterDropHisLoot(ICharacter* character) {
    // Read before the removal: disabling a character forgets its killer.
    ICharacter* killer = nullptr;
    if (auto* cause = dynamic_cast<ICauseOfDeath*>(character)) killer = dynamic_cast<ICharacter*>(cause->Killer());
    if (_characterController) _characterController->RemoveCharacter(character);
    DropHisLoot(character);
    if (killer && InputInit::IsPlayer(killer) && _comboSystem) _comboSystem->Kill();
    const int left = Targets::_().Characters().Count();
    if (_aliveCounter) _aliveCounter->SetPlayersLeft(left);
    // Checked last, so listeners of the end find the loot dropped and the count already lowered.
    // The player's death ends the match however many are left.
    if (left == 1 || InputInit::IsPlayer(character)) _gameEnded.TryEnterState();
}

void BRCharacters::DropHisLoot(ICharacter* character) {
    auto* c = dynamic_cast<Character*>(character);
    if (!c) return;
    const int n = TokensToDrop(c->Tokens ? c->Tokens->TokenCount : 0);
    RbTokenContainer* container = _modeController ? _modeController->TokenContainer() : nullptr;
    if (n > 0 && container) container->DropTokens(n, c->transform()->position() + engine::Vector3(0, 1, 0));
}

}  // namespace Tolvern
