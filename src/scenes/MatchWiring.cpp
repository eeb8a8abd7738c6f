#include "scenes/MatchWiring.h"
#include "scenes/SoundBank.h"
#include "ui/cameras/CameraFollow.h"

#include <functional>

#include "characters/Bot/CharacterPoolMono.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "characters/TargetProvider.h"
#include "core/Bootstrap.h"
#include "core/MainMenuController.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "match/CharacterRespawner.h"
#include "match/CharactersController.h"
#include "match/CharactersObserver.h"
#include "match/ConnectionObserver.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/GameControllerObserver.h"
#include "match/LevelController.h"
#include "match/LevelEndHandler.h"
#include "match/LevelTimer.h"
#include "match/MVPTracker.h"
#include "match/SetUpPlayerTower.h"
#include "match/TBModeEnder.h"
#include "match/TeamBrawlOffMode.h"
#include "match/TowerHelper.h"
#include "match/TowersObserver.h"
#include "match/TurretSpawner.h"
#include "match/TurretsObserver.h"
#include "paint/ColorPainter.h"
#include "paint/PaintCalculate.h"
#include "paint/PaintDeathFX.h"
#include "paint/PaintManager.h"
#include "paint/Shaders/PaintShaders.h"
#include "paint/WavePainter.h"
#include "platform/AnalitycTimer.h"
#include "platform/YandexTolvernAnalytics.h"
#include "scenes/BotTemplate.h"
#include "scenes/LevelScene.h"
#include "scenes/MatchHud.h"
#include "scenes/WeaponContent.h"
#include "weapons/PoolGunsHolster.h"
#include "scenes/TargetChances.h"
#include "ui/KillInfoField.h"
#include "ui/LevelPresenter.h"
#include "ui/LevelSettings.h"
#include "ui/PrepareController.h"
#include "ui/UIController.h"
#include "ui/haptics/VibrationController.h"
#include "ui/WarningArrow.h"

namespace Tolvern::Scenes {

namespace {
constexpr int kTeamBrawlPerTeam = 5;
}

namespace {

using engine::GameObject;
using engine::Handle;

constexpr float kDeathPaintDistance = 50;
constexpr float kTowerHelpDistance = 15;
const engine::Vector3 kHandPivot{0, 1.2f, 0};

GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
}

// A persistent binding of `event` to `handler` on `target`, skipped once the target is gone.
template <class T, class... Args, class F>
void Bind(engine::SceneEvent<Args...>& event, T* target, F handler) {
    event.AddPersistent(Handle<T>(target), std::function<void(Args...)>(std::move(handler)));
}

}  // namespace

engine::Object* AddMatchGunHolster(GameObject* root) {
    GameObject* go = Child(root, "GunHolster");
    auto* holster = go->AddComponent<Weapon::PoolGunsHolster>();
    if (WeaponContent* content = WeaponContent::Current()) holster->_guns = &content->Holster();
    // At hand height, turned so the gun's shooting axis (its right) points where the holder
    // faces: the stream then flies ahead and falls to the floor in front.
    GameObject* pivot = Child(go, "HandPivot");
    pivot->transform()->SetLocalPosition(kHandPivot);
    pivot->transform()->SetLocalRotation(engine::Quaternion::Euler(0, -90, 0));
    holster->HandPivot = pivot->transform();
    return holster;
}

BotTemplateOptions MatchBotOptions() {
    BotTemplateOptions options;
    options.addHolster = &AddMatchGunHolster;
    options.asleep = true;
    return options;
}

PaintManager* BuildMatchPaint(GameObject* parent) {
    GameObject* go = GameObject::Create("Paint");
    go->SetActive(false);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto* color = go->AddComponent<Paint::ColorPainter>();
    color->_paintShaders = Paint::PaintShaders::CircleShaders();
    color->_paintShadersRGB = Paint::PaintShaders::CircleShadersRGB();
    color->_paintLineShaders = Paint::PaintShaders::LineShaders();
    auto* waves = go->AddComponent<Paint::WavePainter>();
    waves->_waveShaders = Paint::PaintShaders::WaveShaders();
    waves->_waveUpdaterShader = Paint::PaintShaders::WaveUpdaterShader();
    auto* death = go->AddComponent<PaintDeathFX>();
    death->_deathPaintDistance = kDeathPaintDistance;
    auto* counter = go->AddComponent<PaintCalculate>();
    auto* manager = go->AddComponent<PaintManager>();
    manager->PaintColor(color);
    manager->PaintWave(waves);
    manager->PaintDeath(death);
    manager->PaintCalculator(counter);
    counter->_paintManager = manager;
    go->SetActive(true);
    return manager;
}

void WireTeamBrawl(const MainSceneParts& parts) {
    GameModeLoader* modes = parts.modeLoader;
    const auto index = static_cast<size_t>(GameMode::TeamBrawl);
    if (!modes || modes->_gameModesStarters.size() <= index) return;
    auto* starter = modes->_gameModesStarters[index]->GetComponent<TeamBrawlOffMode>();
    if (!starter) return;

    GameObject* match = GameObject::Create("Match");
    PaintManager* paint = BuildMatchPaint(match);
    PaintCalculate* counter = paint->PaintCalculator();

    // The roster and its bots: the pool makes them through the scene's container.
    GameObject* characters = Child(match, "Characters");
    auto* roster = characters->AddComponent<CharactersController>();
    roster->_winRank = parts.winRank;
    if (parts.bootstrap) roster->_characterStatsManager = parts.bootstrap->CharcterStatsManager;
    GameObject* poolObject = Child(characters, "BotPool");
    auto* pool = poolObject->AddComponent<CharacterPoolMono>();
    pool->_factoryMethod = poolObject->AddComponent<InjectorBotFactoryMethod>();
    auto* respawner = characters->AddComponent<CharacterRespawner>();
    auto* charactersObserver = characters->AddComponent<CharactersObserver>();
    charactersObserver->_charactersController = roster;

    GameObject* flow = Child(match, "MatchFlow");
    auto* analyticsTimer = flow->AddComponent<AnalitycTimer>();
    // The game's analytics, in Game::Analytics from here on; the match end reads its timer.
    flow->AddComponent<YandexTolvernAnalytics>()->_analitycTimer = analyticsTimer;
    auto* timer = flow->AddComponent<LevelTimer>();
    auto* ui = flow->AddComponent<UIController>();
    if (parts.levelCanvas) BuildHud(parts.levelCanvas, ui);
    auto* ender = flow->AddComponent<LevelEndHandler>();
    ender->_levelTimer = timer;
    ender->_levelController = parts.levelController;
    ender->_charactersController = roster;
    ender->_playerWinRank = parts.winRank;
    ender->_winController = parts.winController;
    ender->_winCounter = parts.winCounter;
    ender->_uIController = ui;
    ender->_sounds = SoundBank::Current();
    auto* tbEnder = flow->AddComponent<TBModeEnder>();
    tbEnder->_ender = ender;
    tbEnder->_uIController = ui;
    tbEnder->_levelController = parts.levelController;
    tbEnder->_charactersController = roster;
    tbEnder->_analitycTimer = analyticsTimer;
    auto* gameObserver = flow->AddComponent<GameControllerObserver>();
    flow->AddComponent<ConnectionObserver>();
    auto* towersObserver = flow->AddComponent<TowersObserver>();
    flow->AddComponent<TurretsObserver>();
    auto* towerHelper = flow->AddComponent<TowerHelper>();
    towerHelper->_charactersController = roster;
    towerHelper->_helpDistance = kTowerHelpDistance;
    // The main scene's one player (none without the game's weapon content).
    if (auto* input = engine::FindObjectOfType<InputInit>(true)) towerHelper->_player = input->_defaultPlayer;
    auto* mvp = flow->AddComponent<MVPTracker>();
    if (!VibrationController::_()) flow->AddComponent<VibrationController>();
    SetTargetChances(*flow->AddComponent<MainTargetChance>());

    GameObject* presentation = Child(match, "Presentation");
    // The lobby of the team brawl's teams of five (and of royal battle's ten players).
    auto* prepare = BuildLobby(presentation, "Lobby", kTeamBrawlPerTeam);
    auto* presenter = presentation->AddComponent<LevelPresenter>();
    // It flies the level camera, and hands it to the follow camera's pose at its end.
    presenter->_cameraFollow = parts.cameraFollow;
    if (parts.cameraFollow) presenter->_cameraTransform = parts.cameraFollow->transform();
    auto* killInfo = parts.levelCanvas ? BuildKillFeed(parts.levelCanvas) : presentation->AddComponent<KillInfoField>();
    // The kill feed follows every character's death; a character's kill counts for its killer.
    Bind(charactersObserver->_onCharacterDead, killInfo, [killInfo](ICharacter* c) { killInfo->UIShowKill(c); });
    auto* playerTower = presentation->AddComponent<SetUpPlayerTower>();
    playerTower->_warningArrow = BuildWarningArrow(parts.levelCanvas);
    BuildHealthBar(parts.levelCanvas);
    // The in-match settings cover the whole HUD canvas: the icon sits in its top right corner,
    // and the window (with the leave button) shows only while it is open.
    GameObject* settingsObject = Child(parts.levelCanvas, "LevelSettings");
    auto* settingsRect = settingsObject->AddComponent<engine::RectTransform>();
    settingsRect->anchorMin = {0, 0};
    settingsRect->anchorMax = {1, 1};
    settingsRect->sizeDelta = {0, 0};
    auto* settings = BuildLevelSettings(settingsObject);
    settingsObject->SetActive(false);
    // The in-match leave button, in the window.
    GameObject* leave = Child(settings->_settingField, "LeaveButton");
    auto* leaveRect = leave->AddComponent<engine::RectTransform>();
    leaveRect->anchoredPosition = {0, -230};
    leaveRect->sizeDelta = {300, 100};
    leave->AddComponent<engine::Image>();
    settings->_leaveButton = leave->AddComponent<engine::Button>();
    settings->_leaveButton->onClick.AddPersistent(Handle<LevelEndHandler>(ender), [ender] { ender->LeaveLevel(); });

    if (parts.levelController) {
        parts.levelController->_paintableController = counter;
        // Only the count matters: the level number wraps after the last level.
        parts.levelController->_levelNames = {kTeamBrawlLevel};
    }
    if (Bootstrap* b = parts.bootstrap) {
        b->CharactersController = roster;
        b->PaintableController = counter;
        b->UIController = ui;
        b->MVPTracker = mvp;
        b->AnalitycTimer = analyticsTimer;
        b->LevelEndHandler = ender;
        b->LevelSettings = settingsObject;
    }

    starter->_paint = paint;
    starter->_charactersController = roster;
    starter->_levelController = parts.levelController;
    starter->_analitycTimer = analyticsTimer;
    starter->_uIController = ui;
    starter->_levelTimer = timer;
    starter->_towerHelper = towerHelper;
    starter->_levelSettings = settings;
    starter->_cameraFollow = parts.cameraFollow;
    starter->_prepareController = prepare;
    starter->_levelPresenter = presenter;
    starter->_mVPTracker = mvp;
    starter->_killInfo = killInfo;
    starter->_levelNames = {kTeamBrawlLevel};

    // Match flow: the countdown ends the match and drives the HUD clock.
    Bind(timer->_onTimerEnd, ender, [ender] { ender->OnTimerEnd(); });
    Bind(timer->_onSecondsUpdated, ui, [ui](float seconds) { ui->UpdateGameTime(static_cast<int>(seconds)); });

    // Towers: the roster takes the fallen tower's team out first, so the match end counts the
    // teams that are left.
    Bind(towersObserver->_onTowerDestroyed, roster, [roster](Tower* tower) { roster->DestroyCharactersOfTower(tower); });
    Bind(towersObserver->_onTowerDestroyed, ender, [ender](Tower* tower) { ender->OnTowerDestroyed(tower); });
    towersObserver->_onTowerDestroyed.AddPersistent([] { return TurretSpawner::Current() != nullptr; },
                                                    [](Tower* tower) {
                                                        if (TurretSpawner* turrets = TurretSpawner::Current())
                                                            turrets->DeactivateTurretsOfTower(tower);
                                                    });
    Bind(towersObserver->_onTowerDestroyed, paint, [paint](Tower* tower) { paint->PaintDeadTeam(tower); });
    Bind(towersObserver->_onTowerDestroyed, towerHelper,
         [towerHelper](Tower* tower) { towerHelper->TryRemoveCurrentPushTower(tower); });
    Bind(towersObserver->_onTowerAdded, playerTower, [playerTower](Tower* tower) { playerTower->TryAddWarningArrow(tower); });

    // Tower push help: the player's respawn ends a push and a teammate's brings it to the pushed
    // tower; the match's end, the player's departure and the level's hide switch the help off,
    // the last before the level's towers and teleport areas go.
    Bind(respawner->_onCharacterRespawn, towerHelper, [towerHelper](ICharacter* c) {
        if (InputInit::IsPlayer(c))
            towerHelper->OnPlayerRespawn(c);
        else
            towerHelper->OnBotRespawn(c);
    });
    Bind(timer->_onTimerEnd, towerHelper, [towerHelper] { towerHelper->DisableTowerHalper(); });
    Bind(roster->_onCharacterRemoved, towerHelper, [towerHelper](ICharacter* c) {
        if (InputInit::IsPlayer(c)) towerHelper->DisableTowerHalper();
    });
    if (LevelController* levels = parts.levelController) {
        // Switched off only: the push team belongs to the mode's own end step (royal battle's
        // target provider has none).
        Bind(levels->_onHideLevel, towerHelper, [towerHelper] { towerHelper->DisableTowerHalper(); });
        // The player's tower arrow goes with the match, not with the next tower it links.
        Bind(levels->_onHideLevel, playerTower, [playerTower] { playerTower->DisableWarning(); });
    }

    // Characters: dead bots come back; kills and departures move the MVP badge.
    Bind(charactersObserver->_onCharacterDead, respawner, [respawner](ICharacter* c) { respawner->RespawnBot(c); });
    Bind(charactersObserver->_onCharacterDead, mvp, [mvp](ICharacter* c) { mvp->TryChangeMvp(c); });
    Bind(roster->_onTeamRemoved, mvp, [mvp](Team team) { mvp->OnTeamRemoved(team); });

    // Whoever is still in the match leaves it before the level goes: a character left running
    // would go on aiming at towers and places of the unloaded scene.
    if (LevelController* levels = parts.levelController)
        Bind(levels->_onHideLevel, roster, [roster] { roster->DestroyCharacters(); });

    // The menu goes while a match plays; the return to it switches the running starter off.
    if (MainMenuController* menu = parts.menu)
        Bind(starter->_onStarted, menu, [menu] { menu->Hide(); });
    Bind(gameObserver->_onGoToMaintMenu, modes, [modes] { modes->DisableCurrentMode(); });
    if (MainMenuController* menu = parts.menu)
        Bind(gameObserver->_onGoToMaintMenu, menu, [menu] { menu->Show(); });
}

}  // namespace Tolvern::Scenes
