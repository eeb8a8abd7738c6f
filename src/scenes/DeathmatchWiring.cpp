/*
 * Looks up match components already in the scene, fills the reference fields of the player's flow
 * and of the deathmatch starter, and binds events between them. A death goes two ways: to
 * PlayerExtension, whose respawn event leads on to the respawner, and to TeamScore, whose events
 * lead to the score panel and back to the mode. Lookups run once, while these functions run, so an
 * object created afterwards is not picked up. An absent event source or menu just leaves its
 * binding out, while an absent deathmatch starter stops the deathmatch wiring altogether.
 */
#include "scenes/DeathmatchWiring.h"

#include <cstdint>
#include <functional>
#include <type_traits>

#include "characters/Character.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/GameSettings.h"
#include "core/MainMenuController.h"
#include "engine/log/Debug.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/CharacterObserver.h"
#include "match/CharacterRespawner.h"
#include "match/CharactersController.h"
#include "match/CharactersObserver.h"
#include "match/DeathmatchMode.h"
#include "match/LevelController.h"
#include "match/LevelEndHandler.h"
#include "match/LevelTimer.h"
#include "match/MVPTracker.h"
#include "match/PlayerExtension.h"
#include "match/TeamScore.h"
#include "match/Tower.h"
#include "match/TowersObserver.h"
#include "paint/PaintManager.h"
#include "platform/AnalitycTimer.h"
#include "scenes/MatchHud.h"
#include "scenes/SceneWiring.h"
#include "scenes/LevelScene.h"
#include "ui/CameraFollow.h"
#include "ui/CameraShake.h"
#include "ui/Combo.h"
#include "ui/KillInfoField.h"
#include "ui/LevelPresenter.h"
#include "ui/LevelSettings.h"
#include "ui/PrepareController.h"
#include "ui/RespawnField.h"
#include "ui/UIController.h"
#include "ui/UITeamScore.h"
#include "ui/UITeamScoreLine.h"

namespace Tolvern::Scenes {

namespace {

using Wiring::Bind;
using Wiring::Child;
using Wiring::Find;

using engine::GameObject;

// BuildDeathmatch registers the row builder and asks for the template under this same key, so the
// two calls must go on sharing it.
constexpr const char* kScoreRowTemplate = "UITeamScoreLine";

// A score row: the team's colour on its image, "<score>/8" on its label.
GameObject* BuildScoreRow() {
    GameObject* row = GameObject::Create("TeamScoreLine");
    auto* rect = row->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {160, 48};
    row->AddComponent<engine::Image>();
    auto* line = row->AddComponent<UITeamScoreLine>();
    GameObject* label = Child(row, "Score");
    label->AddComponent<engine::RectTransform>();
    // The row keeps its own pointer to the label, so later score text needs no search by name. The
    // 8 in the starting text is a literal, not read from TeamScore.
    line->_scoreText = label->AddComponent<engine::Text>();
    line->_scoreText->SetText("0/8");
    // The row leaves here inactive and nothing in these functions turns it on, so showing a row is
    // left to the code that uses the template.
    row->SetActive(false);
    return row;
}

}  // namespace

// References are filled before the events are bound, so a handler finds them already set. Each
// event source is checked separately; an absent CharactersObserver is also logged, because without
// it no death reaches RespawnPlayer.
void BuildPlayerMatchFlow(GameObject* levelCanvas) {
    GameObject* flow = GameObject::Create("PlayerExtension");
    auto* extension = flow->AddComponent<PlayerExtension>();
    extension->_charactersController = Find<CharactersController>();
    extension->_cameraShake = Find<CameraShake>();
    // With no shaker in the scene the flow object carries its own, so this field is filled either
    // way. The other lookups have no such fallback and may leave null.
    if (!extension->_cameraShake) extension->_cameraShake = flow->AddComponent<CameraShake>();
    extension->_killInfoField = Find<KillInfoField>();
    extension->_levelTimer = Find<LevelTimer>();
    extension->_respawnField = BuildRespawnScreen(levelCanvas);
    extension->_comboSystem = BuildCombo(levelCanvas);

    // Deaths are passed on unfiltered, bots' included, so telling the player's death from the rest
    // is left to RespawnPlayer. Removals are filtered in the handler below.
    if (auto* observer = Find<CharactersObserver>()) {
        Bind<PlayerExtension>(observer->_onCharacterDead, extension,
                                           [](PlayerExtension* e, ICharacter* c) { e->RespawnPlayer(c); });
        // Only the player's own removal ends its countdown; a bot's removal is not the player's.
        Bind<PlayerExtension>(observer->_onCharacterRemoved, extension, [](PlayerExtension* e, ICharacter* c) {
            if (InputInit::IsPlayer(c)) e->OnPlayerRemoved();
        });
    } else {
        engine::Debug::LogError("Main scene: no characters observer, the player is never respawned");
    }
    // The second half of the respawn path: a death enters the flow above, and the flow's own event
    // sends the character to the respawner.
    if (auto* respawner = Find<CharacterRespawner>())
        Bind<CharacterRespawner>(extension->_onPlayerRespawn, respawner,
                                              [](CharacterRespawner* r, ICharacter* c) {
                                                  // A null character is dropped here, before it
                                                  // reaches the respawner.
                                                  if (c) r->RespawnCharacter(c);
                                              });
    if (extension->_charactersController)
        Bind<PlayerExtension>(extension->_charactersController->_onTeamRemoved, extension,
                                    [](PlayerExtension* e, Team team) { e->OnTeamRemoved(team); });
    if (auto* towers = Find<TowersObserver>())
        Bind<PlayerExtension>(towers->_onTowerBlowed, extension,
                                       [](PlayerExtension* e, Tower* t) { e->ShakeCamera_VibrateExplosion(t); });
    // Neither handler is passed the new flag or name, so each has to read the current value for
    // itself.
    if (auto* settings = Find<GameSettings>()) {
        Bind<PlayerExtension>(settings->_onFlagChanged, extension, [](PlayerExtension* e) { e->OnPlayerFlagChanged(); });
        Bind<PlayerExtension>(settings->_onNameChanged, extension, [](PlayerExtension* e) { e->OnPlayerNameChanged(); });
    }
    // The player's kills reach the flow through an observer of the player's own events.
    if (auto* input = Find<InputInit>(); input && input->_defaultPlayer) {
        // Character is assigned only after AddComponent returns, so code that runs while the
        // observer is being added cannot rely on it.
        auto* kills = input->_defaultPlayer->gameObject()->AddComponent<CharacterObserver>();
        kills->Character = input->_defaultPlayer;
        Bind<PlayerExtension>(
            kills->_onMadeKill, extension, [](PlayerExtension* e, Character* killer, Character* victim) {
                e->OnPlayerMadeKill(killer, victim);
            });
    }
}

// The starter is checked before anything is created, so without it there is no lobby, score keeper
// or panel left half wired. The other lookups are stored as they come, null included.
void BuildDeathmatch(GameObject* levelCanvas) {
    auto* mode = Find<DeathmatchMode>();
    if (!mode) {
        engine::Debug::LogError("Main scene: no deathmatch starter");
        return;
    }
    mode->_paint = Find<PaintManager>();
    mode->_charactersController = Find<CharactersController>();
    mode->_levelController = Find<LevelController>();
    mode->_analitycTimer = Find<AnalitycTimer>();
    mode->_uIController = Find<UIController>();
    mode->_playerInput = Find<InputInit>();
    mode->_levelSettings = Find<LevelSettings>();
    mode->_cameraFollow = Find<CameraFollow>();
    // Its own lobby: deathmatch teams are of three.
    mode->_prepareController = BuildLobby(levelCanvas, "DeathmatchLobby", 3);
    mode->_levelPresenter = Find<LevelPresenter>();
    mode->_mVPTracker = Find<MVPTracker>();
    mode->_killInfo = Find<KillInfoField>();
    mode->_levelTimer = Find<LevelTimer>();
    // The list is replaced whole, which leaves this starter with a single level.
    mode->_levelNames = {kDeathmatchLevel};
    mode->_levelEndHandler = Find<LevelEndHandler>();

    // On the starter's object: enabled with each deathmatch, which clears the last one's scores.
    auto* score = mode->gameObject()->AddComponent<TeamScore>();
    // Bound once and kept between matches, which is why the handler tests whether the score keeper
    // is enabled instead of being bound anew for each match.
    if (auto* observer = Find<CharactersObserver>())
        Bind<TeamScore>(observer->_onCharacterDead, score, [](TeamScore* s, ICharacter* victim) {
            // Other modes' deaths are not scored.
            if (s->isActiveAndEnabled()) s->ScoreKill(victim);
        });
    Bind<DeathmatchMode>(score->_onTeamWin, mode, [](DeathmatchMode* m, Team team) { m->OnTeamWin(team); });

    // Registration has to come before the Template call below, which finds the builder by this
    // name.
    engine::Templates::Register(kScoreRowTemplate, &BuildScoreRow);
    GameObject* panelObject = Child(levelCanvas, "TeamScore");
    panelObject->AddComponent<engine::RectTransform>();
    auto* panel = panelObject->AddComponent<UITeamScore>();
    // The panel keeps the row's RectTransform as its pattern, so BuildScoreRow must go on adding
    // one or GetComponent finds nothing to store.
    GameObject* templateRow = engine::Instantiate(engine::Template(kScoreRowTemplate), panelObject->transform());
    panel->_teamScorePref = templateRow->GetComponent<engine::RectTransform>();
    // Hidden once its row is in place; the start handler below shows it.
    panelObject->SetActive(false);
    Bind<UITeamScore>(score->_onTeamScoreChanged, panel,
                                          [](UITeamScore* p, Team team, std::uint8_t s) { p->SetTeamScore(team, s); });
    // The panel is switched on first, so UIInitTeamList runs on an active object. It runs at every
    // start on the same panel, so it meets whatever the last match left there.
    Bind<UITeamScore>(mode->_onStarted, panel, [](UITeamScore* p) {
        p->gameObject()->SetActive(true);
        p->UIInitTeamList();
    });
    Bind<UITeamScore>(mode->_onEnded, panel, [](UITeamScore* p) { p->gameObject()->SetActive(false); });
    // The menu makes way for the match; the way back to the menu shows it again.
    if (auto* menu = Find<MainMenuController>())
        Bind<MainMenuController>(mode->_onStarted, menu, [](MainMenuController* m) { m->Hide(); });
}

}  // namespace Tolvern::Scenes
