#include "scenes/StartupScenes.h"
#include "scenes/SoundBank.h"

#include <memory>

#include "characters/CharcterStatsManager.h"
#include "characters/PlayerWinRank.h"
#include "characters/SkinController.h"
#include "core/Relays/SceneRelays.h"
#include "core/AllSavesInit.h"
#include "core/Bootstrap.h"
#include "scenes/WeaponContent.h"
#include "core/GameController.h"
#include "saves/GameTime.h"
#include "core/GameSettings.h"
#include "core/InitMainMenuScene.h"
#include "core/MainMenu.h"
#include "core/MainMenuController.h"
#include "core/Startup/GameLoader.h"
#include "core/Startup/InitDB.h"
#include "core/Startup/LoadingScreen.h"
#include "core/Startup/ShaderVariantsWarmUp.h"
#include "core/Startup/ShadersLoader.h"
#include "core/Startup/TextLoadingAnimation.h"
#include "economy/wallets/CurrencyContainer.h"
#include "economy/wallets/MoneyField.h"
#include "economy/wallets/WalletAnimation.h"
#include "economy/GunUpgradeView.h"
#include "economy/LootDB.h"
#include "economy/LootboxDispenser.h"
#include "scenes/LootboxSlotsScene.h"
#include "economy/ShopController.h"
#include "economy/wallets/WinCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderVariantCollection.h"
#include "economy/inventory/ShopTabs.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/storage/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "engine/di/SceneContext.h"
#include "match/CharactersController.h"
#include "match/GameModeLoader.h"
#include "match/BattleRoyalOffMode.h"
#include "match/DeathmatchMode.h"
#include "match/GameModeStarter.h"
#include "match/TeamBrawlOffMode.h"
#include "match/TutorialGameMode.h"
#include "match/LevelController.h"
#include "platform/AppLovinAD.h"
#include "platform/AppLovinManager.h"
#include "platform/OfferWall.h"
#include "platform/QNSDKManager.h"
#include "saves/RemoteDataController.h"
#include "ui/menus/ClickScript.h"
#include "ui/CameraFollow.h"
#include "ui/CameraShake.h"
#include "ui/CamerasController.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/TextEvents.h"
#include "ui/GameModeField.h"
#include "ui/NameField.h"
#include "ui/RateAs.h"
#include "ui/SettingsField.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/CameraShake.h"
#include "ui/WinController.h"
#include "ui/WaitCustom.h"
#include "ui/WinField.h"
#include "scenes/BotTemplate.h"
#include "scenes/DeathmatchWiring.h"
#include "scenes/RoyalBattleWiring.h"
#include "scenes/TutorialWiring.h"
#include "scenes/MenuTutorialsScene.h"
#include "scenes/ResultScreen.h"
#include "scenes/HeroWay.h"
#include "scenes/MainShopScene.h"
#include "ui/TeamMatchResult2.h"
#include "ui/results/BRMatchResultWindow.h"
#include "economy/heroway/TBRewards.h"
#include "economy/heroway/BattlePass.h"
#include "match/LevelEndHandler.h"
#include "scenes/MatchPlayer.h"
#include "scenes/MatchWiring.h"
#include "scenes/InventoryScreen.h"
#include "scenes/InventoryWeapons.h"
#include "scenes/ModeChoice.h"
#include "scenes/SettingsWindow.h"
#include "scenes/MenuMotion.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/LootBoxScene.h"

#if TOLVERN_CHEATS
#include "core/Cheats/DebugMenu.h"
#endif

namespace Tolvern::Scenes {

namespace {


using engine::GameObject;

// Maximum health at health-card level 0 and the lowest win rank: the characters' own default,
// so a match with the stats in place plays as one without them did at the start.
constexpr float kDefaultHealth = 300;

GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// A screen-space canvas scaled from the 1920 x 1080 layout, with its raycaster.
GameObject* MakeCanvas(GameObject* parent, const char* name, int sortingOrder) {
    GameObject* go = Child(parent, name);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    go->AddComponent<engine::GraphicRaycaster>();
    return go;
}

// A button of `size` whose pivot sits at `position` from the bottom centre of its parent.
engine::Button* MakeButton(GameObject* parent, const char* name, engine::Vector2 position, engine::Vector2 size) {
    GameObject* go = Child(parent, name);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

#if TOLVERN_CHEATS
// The hidden developer menu: closed at start, opened from the scene (a developer gesture).
void BuildDebugMenu(GameObject* canvas, Wallet* wallet, LootDB* db) {
    GameObject* panel = Child(canvas, "DebugMenu");
    panel->AddComponent<engine::RectTransform>();
    panel->AddComponent<DebugMenu>();
    auto* cheats = panel->AddComponent<CheatsDebug>();
    cheats->_wallet = wallet;
    cheats->_moneyText = Child(panel, "Money")->AddComponent<engine::Text>();
    cheats->_winsText = Child(panel, "WinRank")->AddComponent<engine::Text>();
    cheats->_damageReductionText = Child(panel, "DamageFactor")->AddComponent<engine::Text>();
    cheats->_saveText = Child(panel, "Save")->AddComponent<engine::Text>();
    cheats->_enableADToggle = Child(panel, "AdToggle")->AddComponent<engine::Toggle>();
    auto* lootboxes = Child(panel, "Lootboxes")->AddComponent<LootboxDebug>();
    lootboxes->_dropDown = lootboxes->gameObject()->AddComponent<engine::Dropdown>();
    lootboxes->_dropDown->options = {"Common", "Rare", "Epic", "Short"};
    GameObject* weapon = Child(panel, "PlayerWeapon");
    auto* weaponDropdown = weapon->AddComponent<engine::Dropdown>();
    weaponDropdown->options = {"Pistol", "MachineGun", "SniperRifle", "Bazooka", "Bloblobber", "GrenadeGun",
                               "AutomaticRifle", "ShotGun", "AutomaticGrenadeGun", "BigBlobber", "TommyGun",
                               "AutomaticSniperRifle"};
    weapon->AddComponent<PlayerWeaponDebug>();
    auto* shop = Child(panel, "Shop")->AddComponent<CheatsShop>();
    shop->_db = db;
    Child(panel, "AllLoot")->AddComponent<AllLootDebug>()->_cheatsShop = shop;
    panel->SetActive(false);
}

// The match cheats on the level's HUD, closed like the menu. Their lists follow the roster's
// news once the scene has a roster.
void BuildMatchCheats(GameObject* levelCanvas) {
    GameObject* panel = Child(levelCanvas, "MatchCheats");
    panel->AddComponent<engine::RectTransform>();
    panel->AddComponent<DebugMenu>();
    auto* bots = Child(panel, "Bots")->AddComponent<CheatsBots>();
    if (auto* roster = engine::FindObjectOfType<CharactersController>(true)) {
        bots->_charactersController = roster;
        engine::Handle<CheatsBots> handle(bots);
        roster->OnCharacterCreated.Add([handle](ICharacter* c) {
            if (handle) handle->OnCharacterCreated(c);
        });
        roster->OnCharacterRemoved.Add([handle](ICharacter* c) {
            if (handle) handle->OnCharacterRemoved(c);
        });
    }
    panel->SetActive(false);
}
#endif

// The caption's text in each language.
// The run's language owner on its own object under `parent`, its table filled from
// data/ui/localisation.csv when it is created (a missing file leaves the keys showing).
FontLocalization* AddLocalisation(GameObject* parent) {
    GameObject* owner = Child(parent, "Localisation");
    owner->SetActive(false);  // created once the table's text is set
    auto* localisation = owner->AddComponent<FontLocalization>();
    try {
        localisation->_localizationSettings._localizationFile = engine::Resources::ReadAllText("ui/localisation.csv");
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Localisation table not read: ") + e.what());
    }
    owner->SetActive(true);
    return localisation;
}

void BuildLoader(engine::Scene) {
    // The loading screen persists for the whole run (its component keeps it).
    GameObject* screen = GameObject::Create("LoadingScreen");
    AddLocalisation(screen);
    auto* loading = screen->AddComponent<LoadingScreen>();
    loading->_prprogressBar = Child(screen, "Info")->AddComponent<engine::Text>();
    GameObject* caption = Child(screen, "Caption");
    auto* captionText = caption->AddComponent<engine::Text>();
    auto* animation = caption->AddComponent<TextLoadingAnimation>();
    animation->_text = captionText;
    animation->_loadingText = "Loading";
    captionText->SetText(animation->_loadingText);

    // The services that stay for the run; each keeps itself across scene loads.
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<AppLovinManager>();
    services->AddComponent<AppLovinAD>();
    services->AddComponent<QNSDKManager>();
    services->AddComponent<Saves::RemoteDataController>();

    GameObject* loaderObject = GameObject::Create("GameLoader");
    auto* warmUp = loaderObject->AddComponent<ShaderVariantsWarmUp>();
    // One collection: the surface and paint variants the first match needs.
    warmUp->_shaderVariants.push_back(std::make_shared<engine::ShaderVariantCollection>());
    auto* loader = loaderObject->AddComponent<GameLoader>();
    loader->_shadersLoader2 = warmUp;
    loader->_shadersLoader = loaderObject->AddComponent<ShadersLoader>();
}

GameObject* BuildInitDB() {
    GameObject* go = GameObject::Create(kInitDBAsset);
    go->AddComponent<InitDB>();
    AddLootCatalogue(go);
    return go;
}

GameModeStarter* Starter(GameObject* parent, const char* name, GameModeStarter* (*add)(GameObject*)) {
    GameObject* go = Child(parent, name);
    GameModeStarter* starter = add(go);
    go->SetActive(false);
    return starter;
}

template <class T>
GameModeStarter* AddStarter(GameObject* go) {
    return go->AddComponent<T>();
}

void BuildMain(engine::Scene) {
    // Locators first: they are made and started before everything else.
    GameObject* root = GameObject::Create("Bootstrap");
    auto* bootstrap = root->AddComponent<Bootstrap>();
    auto* mainMenu = root->AddComponent<MainMenu>();
    auto* canvases = root->AddComponent<CanvasesController>();
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // The container runs its installers before any other Awake of the scene; the bot pool's
    // injector factory makes its bots from it.
    GameObject* contextObject = GameObject::Create("SceneContext");
    auto* injector = contextObject->AddComponent<InjectorInstaller>();
    injector->_botPrefab = engine::Template(kBotTemplate);
    contextObject->AddComponent<engine::di::SceneContext>()->installers.push_back(injector);
    // The item and loot catalogue came with the "initDB" asset: the items exist before the
    // saves choose the defaults and the skin choice is read.
    InitDB* initDB = engine::FindObjectOfType<InitDB>();
    // The level's HUD canvas, off until a match starts.
    GameObject* levelCanvas = MakeCanvas(root, "LevelCanvas", 0);
    canvases->_levelCanvas = levelCanvas->GetComponent<engine::Canvas>();
    canvases->_levelRaycaster = levelCanvas->GetComponent<engine::GraphicRaycaster>();
    canvases->_levelCanvas->SetEnabled(false);
    canvases->_levelRaycaster->SetEnabled(false);

    GameObject* cameras = GameObject::Create("Cameras");
    auto* camerasController = cameras->AddComponent<CamerasController>();
    // The level camera's rig: the follow (and the fly-over) move "LevelCamera"; the shake moves
    // its child "Shake", which rests at the rig's origin and carries the camera itself, so a shake
    // moves what the player sees.
    GameObject* levelRig = Child(cameras, "LevelCamera");
    GameObject* shake = Child(levelRig, "Shake");
    camerasController->levelCamera = shake->AddComponent<engine::Camera>();
    camerasController->levelCameraTransform = levelRig->transform();
    // The match's main camera: the paint streams move and the sticks read directions by it.
    shake->SetTag("MainCamera");
    camerasController->levelCamera->SetEnabled(false);
    camerasController->uiCamera = Child(cameras, "UICamera")->AddComponent<engine::Camera>();
    auto* lootCamera = Child(cameras, "LootCamera")->AddComponent<engine::Camera>();
    auto* menuCamera = Child(cameras, "MenuCamera")->AddComponent<engine::Camera>();
    auto* cameraFollow = levelRig->AddComponent<CameraFollow>();
    // Looking down along the follow offset at the player.
    cameraFollow->_defaultRotation = engine::Quaternion::LookRotation(-cameraFollow->_defaultOffset);
    camerasController->levelCameraTransform->SetRotation(cameraFollow->_defaultRotation);
    shake->AddComponent<CameraShake>();

    GameObject* controllers = GameObject::Create("Controllers");
    auto* settings = controllers->AddComponent<GameSettings>();
    settings->ReadEditorValues();
    AddLocalisation(controllers);
    controllers->AddComponent<TextEventSceneContainer>();
    auto* levelController = controllers->AddComponent<LevelController>();
    levelController->_sounds = SoundBank::Current();
    auto* winCounter = controllers->AddComponent<WinCounter>();
    auto* winRank = controllers->AddComponent<PlayerWinRank>();
    settings->_damageReduction._playerWinRank = winRank;
    // The player's health follows the level of the health card: the item of the catalogue's
    // health loot (without a catalogue the manager says so once and uses level 0).
    auto* stats = controllers->AddComponent<CharcterStatsManager>();
    stats->_winRank = winRank;
    stats->_defaultHealth = kDefaultHealth;
    if (auto* lootAsset = engine::FindObjectOfType<LootCatalogueAsset>(true))
        if (LootSO* health = lootAsset->catalogue->FindLoot("HealthLootSO")) stats->_playerSO = health->Loot();
    auto* dispenser = controllers->AddComponent<LootboxDispenser>();
    dispenser->_levelController = levelController;
    auto* gameController = controllers->AddComponent<GameController>();
    // The game clock: connectivity (a match's end is online or not) and the server time.
    controllers->AddComponent<Saves::GameTime>();
    gameController->_cameraFollow = cameraFollow;
    // The aim registry with the player's shared aims.
    BuildWeaponAim(controllers);

    GameObject* result = GameObject::Create("WinScreen");
    auto* winField = result->AddComponent<WinField>();
    result->AddComponent<WinController>()->_winField = winField;
    BuildResultNextButton(result->GetComponent<WinController>());
    BuildResultScreen(result->GetComponent<WinController>(), dispenser);
    auto* nameField = result->AddComponent<NameField>();
    BuildNamePrompt(result->GetComponent<WinController>(), nameField);
    auto* rateAs = result->AddComponent<RateAs>();
    // Win-rank milestones, reported after each won result.
    auto* offerWall = result->AddComponent<OfferWall>();
    offerWall->_playerWinRank = winRank;
    WinField::OnMatchWon.Add(offerWall, &OfferWall::TrySendEvent);
    // The result screen's hero-way bar and the team brawl's cups (the royal battle shares the bar).
    LevelFinishBattlePass* cupsBar = nullptr;
    TBRewards* teamBrawlCups = BuildResultCups(result, levelController, &cupsBar);
    teamBrawlCups->_lootboxDispenser = dispenser;
    bootstrap->LevelFinishBattlePass = cupsBar;
    BRMatchResultWindow* royalBanner = nullptr;
    TeamMatchResult2* banner = BuildResultBanners(result, cupsBar, &royalBanner);

    bootstrap->LevelController = levelController;
    bootstrap->WinCounter = winCounter;
    bootstrap->WinField = winField;
    bootstrap->LootboxDispenser = dispenser;
    bootstrap->CameraFollow = cameraFollow;
    bootstrap->WinRank = winRank;
    bootstrap->CharcterStatsManager = stats;

    // The mode starters in GameMode order.
    GameObject* modes = GameObject::Create("GameModes");
    auto* modeLoader = modes->AddComponent<GameModeLoader>();
    Starter(modes, "TutorialGameMode", &AddStarter<TutorialGameMode>);
    Starter(modes, "TeamBrawlOffMode", &AddStarter<TeamBrawlOffMode>);
    Starter(modes, "BattleRoyalOffMode", &AddStarter<BattleRoyalOffMode>);
    Starter(modes, "DeathmatchMode", &AddStarter<DeathmatchMode>);
    for (int i = 0; i < modes->transform()->childCount(); ++i)
        modeLoader->_gameModesStarters.push_back(modes->transform()->GetChild(i)->gameObject());

    // The menu.
    GameObject* menu = GameObject::Create("MainMenu");
    // The runner of the menu's animations (the wallets' flash, the screens' slides and pops).
    menu->AddComponent<WaitCustom>();
    auto* wallet = menu->AddComponent<Wallet>();
    auto* gems = menu->AddComponent<WalletGems>();
    {
        // The menu's money panel, drawn over the menu: the coin and gem labels side by side along
        // its top edge (the layout puts the gems after the coins).
        GameObject* moneyPanel = MakeCanvas(menu, "MoneyPanel", 2);
        MoneyField* labels[2];
        const char* names[2] = {"Coins", "Gems"};
        for (int i = 0; i < 2; ++i) {
            GameObject* label = Child(moneyPanel, names[i]);
            labels[i] = label->AddComponent<MoneyField>();
            labels[i]->_text = label->AddComponent<engine::Text>();
            labels[i]->_rectTransform = label->AddComponent<engine::RectTransform>();
            labels[i]->_rectTransform->anchorMin = labels[i]->_rectTransform->anchorMax = {0, 1};
            labels[i]->_rectTransform->sizeDelta = {160, 60};
            labels[i]->_rectTransform->anchoredPosition = {120, -50};
        }
        wallet->_menuMoneyFields.push_back(labels[0]);
        gems->_menuGemsFields.push_back(labels[1]);
        moneyPanel->AddComponent<HorizontalMoneyViewLayout>()->_offset = 20;
        auto* coinsShort = moneyPanel->AddComponent<MoneyWalletAnimation>();
        coinsShort->_panelAnimate = labels[0]->gameObject();
        coinsShort->_valuetext = labels[0]->_text;
        auto* gemsShort = moneyPanel->AddComponent<GemsWalletAnimation>();
        gemsShort->_panelAnimate = labels[1]->gameObject();
        gemsShort->_valuetext = labels[1]->_text;
    }
    auto* modeField = menu->AddComponent<GameModeField>();
    auto* tutorialManager = menu->AddComponent<TutorialManager>();
    auto* gunUpgrades = menu->AddComponent<GunUpgradeView>();
    GameObject* shopCanvas = Child(menu, "ShopCanvas");
    auto* shop = shopCanvas->AddComponent<ShopController>();
    GameObject* lootBoxScene = GameObject::Create("LootBoxScene");
    GameObject* previewPlatform = GameObject::Create("PreviewPlatform");
    dispenser->_lootBoxScene = lootBoxScene;

    mainMenu->ModeField = modeField;
    mainMenu->TutorialManager = tutorialManager;
    mainMenu->LootBoxScene = lootBoxScene;
    mainMenu->LootCamera = lootCamera;
    mainMenu->MenuCamera = menuCamera;

    auto* menuController = menu->AddComponent<MainMenuController>();
    menuController->_shopController = shop;
    menuController->_wallet = wallet;
    menuController->_walletGems = gems;
    menuController->_previewPlatform = previewPlatform;
    menuController->_lootBoxScene = lootBoxScene;
    menuController->_gunUpgradeView = gunUpgrades;
    menuController->_uiCamera = camerasController->uiCamera;

    auto* initMenu = menu->AddComponent<InitMainMenuScene>();
    initMenu->_lootCamera = lootCamera;
    initMenu->_menuCamera = menuCamera;
    initMenu->_wallet = wallet;
    initMenu->_tutorialManager = tutorialManager;
    initMenu->_lootBoxScene = lootBoxScene;
    GameObject* menuCanvas = MakeCanvas(menu, "Canvas", 1);
    // First on the canvas, so every control of the menu lies above it.
    BuildShopTap(menuCanvas, menuController, SoundBank::Current());
    SettingsField* settingsField = BuildSettingsWindow(menu, menuCanvas);
    menuController->_settingsField = settingsField;
    // The battle button starts team brawl.
    engine::Button* battle = MakeButton(menuCanvas, "BattleButton", {0, 160}, {420, 160});
    battle->onClick.AddPersistent(engine::Handle<InitMainMenuScene>(initMenu),
                                  std::function<void(int)>([initMenu](int mode) { initMenu->EnableGameMode(mode); }),
                                  static_cast<int>(GameMode::TeamBrawl));
    BuildModeChoice(menuCanvas, initMenu, modeField);
    // The loot-box slots before the saves, which restore them.
    const LootboxSlotsParts lootboxSlots = BuildLootboxSlots(menu, menuCanvas, controllers);
    mainMenu->LootboxSlotsController = lootboxSlots.slots;
    initMenu->_lootboxSlotsController = lootboxSlots.slots;
    BindPostMatchOffer(result->GetComponent<WinController>(), dispenser);
    // The loot boxes, their reveal and the box container (after the slots: an opening re-applies
    // their one-timer rule).
    BuildLootBoxScene({lootBoxScene, menu, menuCanvas, menu->transform()->Find("MoneyPanel")->gameObject(), wallet,
                       lootCamera, menuCamera, mainMenu});
    BuildMenuMotion(menuCanvas);

    bootstrap->InputInit = BuildMatchPlayer(levelCanvas, cameraFollow, modeLoader);
    WireTeamBrawl({modeLoader, levelController, cameraFollow, bootstrap, levelCanvas,
                   result->GetComponent<WinController>(), winCounter, winRank, menuController});
    BuildPlayerMatchFlow(levelCanvas);
    if (LevelEndHandler* ender = bootstrap->LevelEndHandler) {
        engine::Handle<TBRewards> cups(teamBrawlCups);
        ender->_onTeamWin.AddPersistent(cups, [cups](Team team) { cups->OnTeamWin(team); });
        ender->_onMatchWon.AddPersistent(cups, [cups] { cups->OnMatchWon(); });
        ender->_onMatchLose.AddPersistent(cups, [cups] { cups->OnMatchLose(); });
    }
    WinController::OnExitMatchEndScene.Add(teamBrawlCups, &TBRewards::TryStartUITutorial);
    // The result window's banner: the team view, in the colour of the player's team (the first
    // of the characters the result is shown for), hidden again when the window is.
    {
        auto* setup = result->AddComponent<SetupWinField>();
        setup->SetEnabled(false);
        setup->_winField = winField;
        setup->_resultWindow = banner;
        setup->SetEnabled(true);
        // Each mode hands the window its own banner as its starter wakes: royal battle its view
        // with the cups panel, the other modes the team view.
        for (size_t i = 0; i < modeLoader->_gameModesStarters.size(); ++i) {
            auto* own = modeLoader->_gameModesStarters[i]->AddComponent<SetupWinField>();
            own->_winField = winField;
            own->_resultWindow = static_cast<GameMode>(i) == GameMode::RoyalBattle
                                     ? static_cast<IMatchResultWindow*>(royalBanner)
                                     : static_cast<IMatchResultWindow*>(banner);
        }
    }
    BindResultScreenOffers(result->GetComponent<WinController>(), dispenser, levelController);
    bootstrap->CameraShake = engine::FindObjectOfType<CameraShake>(true);
    BuildDeathmatch(levelCanvas);
    BuildRoyalBattle(levelCanvas);
    BuildTutorial();

#if TOLVERN_CHEATS
    BuildDebugMenu(menuCanvas, wallet, initDB ? initDB->DB : nullptr);
    BuildMatchCheats(levelCanvas);
#endif

    // The saves last: they apply to everything above.
    auto* saves = controllers->AddComponent<AllSavesInit>();
    saves->_loadTutorial = false;
    saves->_gameSettings = settings;
    saves->_levelController = levelController;
    saves->_nameField = nameField;
    saves->_winCounter = winCounter;
    saves->_playerWinRank = winRank;
    saves->_rateAs = rateAs;
    saves->_gameController = gameController;
    if (initDB) saves->_lootDB = initDB->DB;
    bootstrap->AllSavesInit = saves;
    // After the saves: it reads the saved skin choice when created.
    auto* skins = menu->AddComponent<SkinController>();
    skins->_lootDB = initDB ? initDB->DB : nullptr;
    initMenu->_skinController = skins;
    mainMenu->SkinController = skins;
    // After the saves: the track replays the saved cups when it starts.
    const HeroWayParts heroWay = BuildHeroWay(menuCanvas, levelController, initDB ? initDB->DB : nullptr);
    // After the boxes, the saves and the hero way's reward panel, which its cards use.
    const MainShopParts mainShop = BuildMainShop(menu, menuCanvas, mainMenu, skins, SoundBank::Current(), shop);
    // After the box scene (the card reveal, the cloth box) and the main shop, which it uses.
    const InventoryWeaponsParts weapons = BuildInventoryWeapons(shopCanvas, menuCanvas, menuController, gunUpgrades);
    // After the skin controller, whose handlers its skin events reach, and the weapon grid.
    BuildInventoryScreen({shopCanvas, shop, initDB ? initDB->DB : nullptr, SoundBank::Current(), menuController,
                          menuCanvas, previewPlatform, menuCamera, skins, weapons.grid, weapons.preview});
    // A tap on the menu figure opens the inventory on its weapon tab.
    if (auto* tap = engine::FindObjectOfType<ClickScript>(true))
        if (auto* tabs = engine::FindObjectOfType<ShopTabs>(true)) {
            engine::Handle<ShopTabs> hTabs(tabs);
            tap->_openWeaponTab = [hTabs] {
                if (ShopTabs* t = hTabs.Get()) t->OpenWeaponTab();
            };
        }
    // The guided steps last: they take the controls of everything above.
    BuildMenuTutorials(menu, mainMenu, heroWay, lootboxSlots, mainShop.shop, shopCanvas, weapons,
                       initDB ? initDB->DB : nullptr);
}

}  // namespace

bool CheatsBuilt() {
#if TOLVERN_CHEATS
    return true;
#else
    return false;
#endif
}

void RegisterStartupScenes() {
    engine::SceneManager::RegisterScene(kLoaderScene, &BuildLoader);
    engine::SceneManager::RegisterScene(kMainScene, &BuildMain);
    RegisterHeroWayTemplates();
    engine::Templates::Register(kInitDBAsset, &BuildInitDB);
    engine::Templates::Register(kBotTemplate, [] { return BuildBotTemplate(MatchBotOptions()); });
}

}  // namespace Tolvern::Scenes
