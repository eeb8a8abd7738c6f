/*
 * Ties the game's process-wide state to the engine's start and reset. Register hands GameState the
 * start-up function and a series of resets that put static members back, so values from one run do
 * not leak into the next. Start then makes the component cache and loads the default data, and
 * Cache() throws until that has happened. PlayedLevelsCounter, which SetLevelCount overwrites,
 * decides how many weapons a new bot may draw from.
 */
#include "core/Game.h"

#include "core/Common/TimeCounter.h"

#include "characters/Input/InputInit.h"
#include "characters/TargetProvider.h"
#include "core/Relays/SceneRelays.h"
#include "core/Startup/GameLoader.h"
#include "economy/wallets/CurrencyContainer.h"
#include "economy/wallets/WalletAnimation.h"
#include "match/LevelComponents.h"
#include "match/LevelController.h"
#include "match/PlayerExtension.h"
#include "match/TeamController.h"
#include "match/TurretsController.h"
#include "platform/Analitycs.h"
#include "platform/QNSDKManager.h"
#include "platform/consent/UserConsentManager.h"
#include "platform/remote/AutoTavr.h"

#include "core/Colors/ColorHolder.h"
#include "core/Colors/FlagHolder.h"
#include "core/Colors/FlagManager.h"
#include "core/GameSettings.h"
#include "core/RandomNameAndCountry/RandomNameAndCountryPicker.h"
#include "core/Region/TavrinRegion.h"
#include "saves/GameTime.h"
#include "saves/RemoteDataController.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameState.h"
#include "engine/math/Random.h"
#include "match/CacheController.h"
#include "paint/Shaders/Water.h"
#include "paint/Splash/DeathSplashFX.h"
#include "match/Targets.h"
#include "economy/LootSO.h"
#include "economy/ShopItem.h"
#include "platform/Analitycs.h"
#include "platform/AppLovinManager.h"
#include "platform/QNSDKManager.h"
#include "platform/sdk/AppConfig.h"
#include "platform/sdk/HttpApi.h"
#include "platform/sdk/PlayAssetDeliveryPaths.h"
#include "platform/sdk/SessionItem.h"
#include "platform/sdk/ToastGUI.h"
#include "platform/sdk/RavloSdk.h"
#include "saves/Save.h"
#include "saves/SaveCipherConfig.h"
#include "ui/menus/MenuLinks.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/TextEvents.h"
#include "economy/boxes/BoxStatics.h"
#include "economy/heroway/LittleBattlePass.h"
#include "ui/WaitCustom.h"
#include "weapons/AngleCalculator.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {

// These four starting values are repeated in the first reset inside Register. Change both
// together, or a reset will leave the game in a different state from a fresh process.
int Game::PlayedLevelsCounter = 0;
ITolvernAnalytics* Game::Analytics = nullptr;
ITolvernAD* Game::Ad = nullptr;
GameMode Game::LastMode = GameMode::Tutorial;

// Returns a reference to an object that GameState owns, so a caller must not keep it across an
// engine reset. The check turns a call made too early into a clear exception instead of a null
// dereference.
IComponentsCache& Game::Cache() {
    if (!_cache)
        throw engine::InvalidOperationException("Game::Cache: the game has not started (engine::GameState::Start)");
    return *_cache;
}

namespace {
// Plain statics of game classes that keep pointers or values across scenes; the engine's reset
// frees the objects they point to without callbacks, so they are put back here.
void ResetClassStatics() {
    WaitCustom::Instance = nullptr;
    LevelController::ResetStatics();
    PlayerExtension::PlayerDeathCount = 0;
    TeamController::ResetStatics();
    LevelCountData::ResetStatics();
    LevelRotator::ResetStatics();
    TurretsController::ResetStatics();
    Water::Current(nullptr);
    SplashCotroller::ResetInstance();
    AppLovinManager::Ad = nullptr;
    FontLocalization::Instance = nullptr;
    FontLocalization::CurrentLocale = Locale::en;
    TextEventSceneContainer::Instance = nullptr;
    QNSDKManager::IsInitAA = false;
    QNSDKManager::RewardAction = nullptr;
    QNSDKManager::onCancel = nullptr;
    // Settings that are values go back to a fixed starting value, not to null: Pistol and two
    // false flags here, and 4 for _minDistance below. A new static of this kind needs its own
    // line, as nothing here finds it by itself.
    WeaponManager::DebugBotWeapon = WeaponType::Pistol;
    WeaponManager::UseBotDebugWeapon = false;
    WeaponManager::UseRandomBotWeapon = false;
    WeaponManager::_characterWeapon = nullptr;
    WeaponManager::_gunsSO.clear();
    WeaponManager::_currentGun = nullptr;
    Weapon::AngleCalculator::_minDistance = 4;
    ShopItem::ClearDatabase();
    FlagManager::_spritesHalper.clear();
    FlagManager::_defaultFlagHalper = nullptr;
    FlagManager::_flags.Clear();
    Saves::Save::Shop::Loaded.reset();
    LootSO::ClearOldDB();
    Saves::Save::LootboxTime::SaveLootTime.reset();
    Saves::Save::_BattlePass::SaveBattlePassStruct.reset();
    // The publisher SDK's instance holds the channel's adapter and the archive it answered from.
    Ravlo::RavloSdk::SetInstanceNull();
    Ravlo::RavloSdk::ClearRegisteredSdks();
    Ravlo::RavloSdk::LOG_MODE = false;
    Ravlo::PlayAssetDeliveryPaths::ResetStatics();
    Ravlo::HttpApi::ResetStatics();
    Ravlo::SessionItem::ResetStatics();
    Ravlo::ToastGUI::ResetStatics();
}
}  // namespace

// Mostly hands over functions for GameState to call later. Each call adds to the engine's lists,
// so this belongs in set-up code that runs once. The order of the first few registrations matters,
// because later ones may already load a record.
void Game::Register() {
    // The save cipher settings and the save objects first: everything after may load a record.
    Saves::SaveCipherConfig::Register();
    // The build's configuration record and the SDK toast's background, by resource name.
    Ravlo::AppConfigAsset::Register();
    Ravlo::ToastGUI::RegisterResources();
    Saves::Save::Register();
    // Passes Start as a function and does not call it, so the cache does not exist yet when
    // Register returns.
    engine::GameState::AddStartup(&Game::Start);
    TestNeverSleep::RegisterMessages();
    // Once _cache is null, Cache() throws again until Start makes a new one. The pointer is just
    // dropped, since GameState owns the object. This has to be done inside a member of Game:
    // _cache is private, and the free function ResetClassStatics could not reach it.
    engine::GameState::AddReset([] {
        _cache = nullptr;
        PlayedLevelsCounter = 0;
        Analytics = nullptr;
        Ad = nullptr;
        LastMode = GameMode::Tutorial;
    });
    // The plain statics of the game's classes.
    engine::GameState::AddReset(&GameSettings::ResetStatics);
    engine::GameState::AddReset(&Saves::GameTime::ResetStatics);
    engine::GameState::AddReset(&Saves::RemoteDataController::ResetForTests);
    engine::GameState::AddReset(&TavrinGeo::TavrinRegion::ResetUrl);
    engine::GameState::AddReset(&Common::TimeCounter::ResetStatics);
    engine::GameState::AddReset(&AutoTavr::ResetStatics);
    engine::GameState::AddReset(&UserConsentManager::ResetStatics);
    engine::GameState::AddReset(&Analitycs::ResetStatics);
    engine::GameState::AddReset(&MenuLinks::ResetStatics);
    engine::GameState::AddReset(&ResetClassStatics);
    // The timeout returns to its named default, so a value changed during a run does not carry
    // over. The four Instance pointers are cleared so that none is left pointing at an object from
    // the old run.
    engine::GameState::AddReset([] {
        GameLoader::AssetSystemTimeoutSeconds = GameLoader::kDefaultAssetSystemTimeoutSeconds;
        Wallet::Instance = nullptr;
        WalletGems::Instance = nullptr;
        GemsWalletAnimation::Instance = nullptr;
        MoneyWalletAnimation::Instance = nullptr;
    });
    engine::GameState::AddReset(&TargetProvider::ResetStatics);
    RegisterBoxes();
    LittleBattlePass::RegisterMessages();
    engine::GameState::AddReset(&InputInit::ResetStatics);
    // Targets, ColorHolder, FlagHolder and the name picker are registered here and then used by
    // Start, so removing a registration means looking at the matching call there too.
    Targets::Register();
    ColorHolder::Register();
    FlagHolder::Register();
    RandomNameAndCountry::Scripts::RandomNameAndCountryPicker::Register();
}

void Game::Start() {
    // The registries first: the data assets and the first level announce into them.
    _cache = engine::GameState::Own(std::make_unique<CacheController>());
    Targets::Start();
    ColorHolder::LoadDefault();
    FlagHolder::LoadDefault();
    RandomNameAndCountry::Scripts::RandomNameAndCountryPicker::nameList();
}

int Game::GetRandomBotWeaponId() {
    // Highest weapon index offered, by levels played.
    const int n = PlayedLevelsCounter;
    int highest;
    // Fewer than 4 levels gives weapon 0 without a draw, so the global random sequence does not
    // advance. A negative count also ends here.
    if (n < 4) return 0;
    // Each test relies on the ones before it having failed, so the limits must stay in ascending
    // order. With 10 levels played, 6 and 9 are passed and 12 is not, so highest is 3. The band
    // from 16 to 19 is four levels wide, the other closed ones three. From 23 on, highest stays at
    // 7.
    if (n <= 6)
        highest = 1;
    else if (n <= 9)
        highest = 2;
    else if (n <= 12)
        highest = 3;
    else if (n <= 15)
        highest = 4;
    else if (n <= 19)
        highest = 5;
    else if (n <= 22)
        highest = 6;
    else
        highest = 7;
    // The integer Range leaves out its upper bound, so 1 is added to make the highest weapon
    // reachable: highest 3 draws from 0 to 3.
    return engine::Random::Range(0, highest + 1);
}

// Replaces the count without a range check; the next bot's weapon draw uses the new value.
void Game::SetLevelCount(int levelCount) {
    PlayedLevelsCounter = levelCount;
}

}  // namespace Tolvern
