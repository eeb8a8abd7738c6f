/*
 * Plays game sounds through an audio provider object that outlives scene changes. OnEnable waits
 * for the next scene load, when CreateSources instantiates the provider and fills the positional
 * pool under it; until then plays are silent. Sounds without a place go through PlaySound, placed
 * ones through PlaySoundAtPosition. The player's and the bots' loops are held here until their
 * stop calls, whereas the swim loop is handed to the caller.
 */
#include "ui/sound/SoundHolder.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "ui/cameras/CameraViewport.h"
#include "ui/sound/IAudioSourceProvider.h"
#include "ui/sound/SoundPosSource.h"

namespace Tolvern {

// The scene-load handler captures this, so a wait still pending has to be cancelled before the
// object is gone.
SoundHolder::~SoundHolder() {
    OnDisable();
}

// Arms a one-shot wait for a scene load, unless one is pending or the provider already exists. A
// zero _sceneLoaded means no subscription. If CreateSources then finds no template, a later
// OnEnable can arm the wait again.
void SoundHolder::OnEnable() {
    if (_sceneLoaded || _provider) return;
    _sceneLoaded = engine::SceneManager::sceneLoaded.Add([this](engine::Scene, engine::LoadSceneMode) {
        engine::SceneManager::sceneLoaded.Remove(_sceneLoaded);
        _sceneLoaded = 0;
        CreateSources();
    });
}

void SoundHolder::OnDisable() {
    if (!_sceneLoaded) return;
    engine::SceneManager::sceneLoaded.Remove(_sceneLoaded);
    _sceneLoaded = 0;
}

void SoundHolder::CreateSources() {
    engine::GameObject* providerObject = engine::Instantiate(_audioSourceProviderPref);
    if (!providerObject) {
        engine::Debug::LogError("SoundHolder: no audio source provider template");
        return;
    }
    // Setting _parent opens the positional route and _provider the 2D one, as each play method
    // tests its own. The pooled sources sit under the provider object, so the DontDestroyOnLoad
    // call below keeps them across scene loads as well.
    _parent = providerObject->transform();
    _provider = providerObject->GetComponent<IAudioSourceProvider>();
    engine::Transform* parent = _parent;
    _posSources.GenerateItems(
        [this, parent](SoundPosSource* source) {
            if (source) source->Init([this](SoundPosSource* done) { _posSources.ReturnItem(done); }, parent);
        },
        _parent);
    engine::Object::DontDestroyOnLoad(providerObject);
}

float SoundHolder::Uniform(float min, float max) {
    return min + (max - min) * static_cast<float>(_random() - std::minstd_rand::min()) /
                     static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

engine::AudioClip* SoundHolder::RandomClip(const Clips& clips) {
    // An empty list must not reach the remainder below, which would divide by zero. With three
    // clips a draw of 7 picks index 1.
    if (clips.empty()) return nullptr;
    return clips[_random() % clips.size()];
}

float SoundHolder::RandomPitch() {
    return Uniform(1.0f, 1.1f);
}

// Returns null until CreateSources has found a provider, so callers that keep the result must
// check it. A borrowed source still carries its last sound's settings, hence each is written
// again, with spatialBlend 0 forcing 2D. The volume is scaled: 0.4 at a _volume of 0.5 gives 0.2.
engine::AudioSource* SoundHolder::PlaySound(engine::AudioClip* clip, float volume, bool loop, float pitch) {
    if (!_provider) return nullptr;
    engine::AudioSource* source = _provider->GetAudioSource();
    source->clip = clip;
    source->spatialBlend = 0;
    source->volume = _volume * volume;
    source->loop = loop;
    source->pitch = pitch;
    source->Play();
    return source;
}

// --- menus and economy screens

void SoundHolder::PlayRouletteArrowTrigger() {
    PlaySound(RouletteArrowTrigger, 0.7f, false, Uniform(0.8f, 1.1f));
}
// CardOpening also serves PlayCardOpenSound, PlayCardSelected and PlaySoundController, so a new
// clip changes four plays; this one is twice as loud as the others, 0.4 against 0.2.
void SoundHolder::PlayLootBoxStart() { PlaySound(CardOpening, 0.4f, false, 1); }
void SoundHolder::PlayLootboxSample() { PlaySound(LootboxSampleClip, 0.4f, false, 1); }
void SoundHolder::PlayCardOpenSound() { PlaySound(CardOpening, 0.2f, false, 1); }
void SoundHolder::PlayCupAppear() { PlaySound(CupShow, 0.2f, false, 1); }
void SoundHolder::PlayCupFly() { PlaySound(CupFly, 0.2f, false, 1); }
void SoundHolder::PlayCupHide(float pitch) { PlaySound(CupHide, 0.15f, false, pitch); }
void SoundHolder::PlayRevardPanelOpen() { PlaySound(CardShow, 0.2f, false, 1); }
void SoundHolder::PlayCardSelected() { PlaySound(CardOpening, 0.2f, false, 1); }
void SoundHolder::PlayTabSound() { PlaySound(TabSound, 0.4f, false, 1); }
void SoundHolder::PlaySlotSound() { PlaySound(SlotSound, 0.3f, false, 1); }
void SoundHolder::PlayPurchaseSound() { PlaySound(PurchaseSound, 0.4f, false, 1); }
void SoundHolder::PlayButtonSound() { PlaySound(ButtonSound, 0.4f, false, 1); }
void SoundHolder::PlaySoundController() { PlaySound(CardOpening, 0.2f, false, 1); }
void SoundHolder::PlayOpponentConnectSound() { PlaySound(OpponentConnectSound, 0.6f, false, 1); }

// --- the match, 2D

void SoundHolder::PlayDiveSound() { PlaySound(_swim.DiveSound, _swim.PlayerDiveVolume, false, 1); }
void SoundHolder::PlayEmergeSound() { PlaySound(_swim.EmergeSound, _swim.PlayerEmergeVolume, false, 1); }
void SoundHolder::PlayVictirySound() { PlaySound(VictorySound, 1, false, 1); }
void SoundHolder::PlayLoseSound() { PlaySound(LoseSound, 1, false, 1); }
void SoundHolder::PlayPlayerSniperReadySound() { PlaySound(SniperReadySound, 0.4f, false, RandomPitch()); }
void SoundHolder::PlayPlayerSniperShootSound() { PlaySound(SniperShootSound, 0.4f, false, RandomPitch()); }
void SoundHolder::PlayPlayerBazookaReadySound() { PlaySound(BazookaReadySound, 0.4f, false, RandomPitch()); }
void SoundHolder::PlayPlayerBazookaShootSound() { PlaySound(BazookaShootSound, 0.4f, false, RandomPitch()); }
void SoundHolder::PlayPlayerHitSound() { PlaySound(RandomClip(HitEnemySounds), 0.5f, false, 1); }
void SoundHolder::PlayPlayerKillSound() { PlaySound(PlayerKillSound, 1, false, 1); }
void SoundHolder::PlayPlayerBloblobberShootSound() { PlaySound(BloblobberShootSound, 0.4f, false, RandomPitch()); }
void SoundHolder::PlayPlayerBloblobberHitSound() { PlaySound(BloblobberHitSound, 0.4f, false, RandomPitch()); }
void SoundHolder::PlayPlayerBloblobberExplosionSound() {
    PlaySound(BloblobberExplosionSound, 0.4f, false, RandomPitch());
}
void SoundHolder::PlayPlayerShotGunShootSound() { PlaySound(ShotGunShootSound, 0.4f, false, RandomPitch()); }
// Reuses the shotgun's clip at a higher pitch, 1.1 to 1.15 instead of 1 to 1.1, which sets the two
// guns apart.
void SoundHolder::PlayPlayerBigBlobberShootSound() {
    PlaySound(ShotGunShootSound, 0.4f, false, Uniform(1.1f, 1.15f));
}
void SoundHolder::PlayPlayerAutomaticGrenadeGunShootSound() {
    PlaySound(BazookaShootSound, 0.28f, false, RandomPitch());
}
// Raises the pitch by a fifteenth per iteration: 0, 1 and 2 give 1, about 1.067 and about 1.133.
// Without the cast, integer division would give 0 for iterations 0 to 14.
void SoundHolder::PlayTrippleSniperRifleShootSound(int iteration) {
    PlaySound(SniperShootSound, 0.4f, false, 1 + static_cast<float>(iteration) / 15);
}
void SoundHolder::PlayBazookaProjectileExplosionSound(engine::Vector3) {
    PlaySound(ProjectileExplosionSound, 0.4f, false, RandomPitch());
}
void SoundHolder::PlayDestroyLootBoxSound() { PlaySound(_battleRoyale.DestroyLootBoxSound, 0.7f, false, 1); }
void SoundHolder::PlayHitByPoisonSound() { PlaySound(_battleRoyale.HitByPoisonSound, 0.4f, false, 1); }
void SoundHolder::PlayGetTokenSound() { PlaySound(_battleRoyale.GetTokenSound, 0.6f, false, 1); }

// --- looping 2D sources

void SoundHolder::StartRouletteSpiningSound() {
    _rouletteSpinning = PlaySound(RouletteSpining, 1, true, 1);
}

void SoundHolder::SetRouletteSpinningVolume(float volume) {
    // Before any spin there is no loop to set.
    if (_rouletteSpinning) _rouletteSpinning->volume = volume;
}

// The loop is not remembered here, so the caller has to stop it and then drop the pointer, as the
// provider may lend a stopped source to another sound. The result is null before the provider
// exists.
engine::AudioSource* SoundHolder::GetPlaySwimSound() {
    return PlaySound(_swim.SwimSound, _swim.PlayerSwimVolume, true, 1);
}

// A running loop wins over new requests, so switching guns needs StopPlayerShootingSound first. If
// PlaySound gave null, nothing is held and the next call tries again.
void SoundHolder::PlayPlayerLoop(engine::AudioClip* clip, float volume, float pitch) {
    if (_playerShootingSource) return;
    _playerShootingSource = PlaySound(clip, volume, true, pitch);
}

// The loop starts at pitch 0 and SetPlayerShootPitch brings it up. The return value is the volume
// before _volume is applied, given even when no new loop was started.
float SoundHolder::PlayPlayerPistolSound() {
    PlayPlayerLoop(RandomClip(PistolShootingSounds), _playerShootVolume, 0);
    return _playerShootVolume;
}

void SoundHolder::PlayPlayerMiniGunSound() { PlayPlayerLoop(MiniGunShootSound, _playerShootVolume, 1); }
void SoundHolder::PlayPlayerAutomaticRifleShootSound() {
    PlayPlayerLoop(RandomClip(AutomaticRifleShootSound), 0.5f, 1);
}
void SoundHolder::PlayPlayerTommyGunShootSound() { PlayPlayerLoop(RandomClip(AutomaticRifleShootSound), 0.5f, 1.1f); }

void SoundHolder::StopPlayerShootingSound() {
    if (!_playerShootingSource) return;
    _playerShootingSource->Stop();
    _playerShootingSource = nullptr;
}

// The argument is an offset from normal pitch: 0 gives 1 and 0.2 gives 1.2. It replaces the
// current pitch, so repeated calls do not add up.
void SoundHolder::SetPlayerShootPitch(float value) {
    if (_playerShootingSource) _playerShootingSource->pitch = value + 1;
}

void SoundHolder::SetPlayerShootVolume(float volume) {
    if (_playerShootingSource) _playerShootingSource->volume = volume;
}

// --- positional

SoundPosSource* SoundHolder::PlaySoundAtPosition(engine::Vector3 position, engine::AudioClip* clip, float volume,
                                                 float pitch, bool loop, engine::Transform* parent) {
    // Without a parent CreateSources has not filled the pool yet. Placed sounds also pass their
    // volume on without the _volume factor.
    if (!_parent) return nullptr;
    SoundPosSource* source = _posSources.RequestItem();
    if (!source) return nullptr;  // no positional-source template
    source->PlaySound(position, clip, volume, pitch, loop, parent);
    return source;
}

void SoundHolder::PlayTowerExplosionSound(engine::Vector3 p) { PlaySoundAtPosition(p, TowerExplosionSound, 1, 1, false); }
void SoundHolder::PlayTowerHitSound(engine::Vector3 p) { PlaySoundAtPosition(p, TowerHitSound, 1, 1, false); }
void SoundHolder::PlayTurretActivationSound(engine::Vector3 p) {
    PlaySoundAtPosition(p, TurretActivationSound, 1, 1, false);
}
void SoundHolder::PlayTurretShootSound(engine::Vector3 p) {
    PlaySoundAtPosition(p, RandomClip(TurretShootSounds), 1, 1, false);
}
void SoundHolder::PlayEnemyHitSound(engine::Vector3 p) { PlaySoundAtPosition(p, RandomClip(HitEnemySounds), 0.5f, 1, false); }
void SoundHolder::PlayEnemyKillSound(engine::Vector3 p) { PlaySoundAtPosition(p, RandomClip(KillEnemySounds), 1, 1, false); }
void SoundHolder::PlayBotBloblobberShootSound(engine::Vector3 p) {
    PlaySoundAtPosition(p, BloblobberShootSound, 1, 1, false);
}
void SoundHolder::PlayBotBloblobberHitSound(engine::Vector3 p) { PlaySoundAtPosition(p, BloblobberHitSound, 1, 1, false); }
void SoundHolder::PlayBotBloblobberExplosionSound(engine::Vector3 p) {
    PlaySoundAtPosition(p, BloblobberExplosionSound, 1, 1, false);
}

void SoundHolder::PlayBotShotGunShootSound(engine::Vector3 p) {
    // Shots outside the view are dropped before a pooled source is requested, so they take none
    // from other sounds.
    if (!CameraViewport::IsPointInViewport(p)) return;
    PlaySoundAtPosition(p, ShotGunShootSound, 1, 1, false);
}

void SoundHolder::PlayBotBigBlobberShootSound(engine::Vector3 p) {
    if (!CameraViewport::IsPointInViewport(p)) return;
    PlaySoundAtPosition(p, ShotGunShootSound, 1, 1.1f, false);
}

void SoundHolder::PlayBotLoop(engine::Transform* bot, engine::AudioClip* clip, float volume, float pitch) {
    if (!bot) return;
    // The old loop has to go first: storing the new source would overwrite its map entry, and a
    // looping source with no entry could no longer be stopped here.
    StopBotShootingSound(bot);
    if (SoundPosSource* source = PlaySoundAtPosition(bot->position(), clip, volume, pitch, true, bot))
        BotShootingSources[bot] = source;
}

void SoundHolder::PlayBotAutomaticRifleShootSound(engine::Transform* bot) {
    PlayBotLoop(bot, RandomClip(AutomaticRifleShootSound), 0.4f, 1);
}

void SoundHolder::PlayBotTommyGunShootSound(engine::Transform* bot) {
    PlayBotLoop(bot, RandomClip(AutomaticRifleShootSound), 0.4f, 1.1f);
}

void SoundHolder::PlayBotPistolShootingSound(engine::Transform* bot) {
    if (bot && BotShootingSources.count(bot)) engine::Debug::Log(bot->gameObject()->name());
    PlayBotLoop(bot, RandomClip(PistolShootingSounds), 0.3f, 1);
}

void SoundHolder::StopBotShootingSound(engine::Transform* bot) {
    auto found = BotShootingSources.find(bot);
    if (found == BotShootingSources.end()) return;
    SoundPosSource* source = found->second;
    // The source was copied out first because erasing invalidates found. Removing the entry before
    // StopSound means the map no longer names a source that is going back to the pool.
    BotShootingSources.erase(found);
    if (source) source->StopSound();
}

SoundPosSource* SoundHolder::PlayBazookaProjectileFlySound(engine::Vector3 position) {
    return PlaySoundAtPosition(position, BazookaFlySound, 1, 1, false);
}

}  // namespace Tolvern
