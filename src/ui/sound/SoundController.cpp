/*
 * Plays clips by two routes and remembers the loops that must be stopped later. PlaySound borrows
 * an idle source on this object, growing the set when none is idle; PlaySoundAtPosition borrows a
 * pooled source that comes back through the callback given in Awake. The swim, player and bot
 * loops are held by pointer or in a map until their stop calls. Awake has to run before positional
 * plays, since it fills the pool.
 */
#include "ui/sound/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Tolvern {

// The latest instance to wake takes over the Sounds slot, and sources already placed on the object
// are reused. Each pooled source gets a callback that hands it back to _posSources when it reports
// itself done, so later requests can use it again.
void SoundController::Awake() {
    Sounds = this;
    _audioSources = gameObject()->GetComponents<engine::AudioSource>();
    engine::Transform* own = transform();
    _posSources.GenerateItems(
        [this, own](SoundPosSource* source) {
            if (source) source->Init([this](SoundPosSource* done) { _posSources.ReturnItem(done); }, own);
        },
        own);
}

void SoundController::OnDestroy() {
    // Clears the slot only while it still points here, so a newer controller that has taken it
    // over stays reachable when an older one is destroyed.
    if (Sounds == this) Sounds = nullptr;
}

void SoundController::Update() {
    if (_developerKeys && _testAudioSource && engine::Input::GetKeyDown(engine::KeyCode::O)) _testAudioSource->Play();
}

float SoundController::Uniform(float min, float max) {
    return min + (max - min) * static_cast<float>(_random() - std::minstd_rand::min()) /
                     static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

engine::AudioClip* SoundController::RandomClip(const Clips& clips) {
    // An empty list yields null without using up a random number, and the test keeps the remainder
    // below from dividing by zero.
    if (clips.empty()) return nullptr;
    return clips[_random() % clips.size()];
}

engine::AudioSource* SoundController::GetAudioSource() {
    for (engine::AudioSource* source : _audioSources)
        if (!source->isPlaying()) return source;
    engine::AudioSource* added = gameObject()->AddComponent<engine::AudioSource>();
    _audioSources.push_back(added);
    return added;
}

// Writes clip, volume, loop and pitch on every call, because a borrowed source still carries the
// values of its last sound. The volume is scaled by _volume, so 0.4 at a _volume of 0.5 plays at
// 0.2, and the default of 0 silences this route. The returned source is on loan: once it stops,
// GetAudioSource may give it to another sound.
engine::AudioSource* SoundController::PlaySound(engine::AudioClip* clip, float volume, bool loop, float pitch) {
    engine::AudioSource* source = GetAudioSource();
    source->clip = clip;
    source->volume = _volume * volume;
    source->loop = loop;
    source->pitch = pitch;
    source->Play();
    return source;
}

void SoundController::PlayRouletteArrowTrigger() {
    PlaySound(RouletteArrowTrigger, 0.7f, false, Uniform(0.8f, 1.1f));
}
void SoundController::PlayLootBoxStart() { PlaySound(CardOpening, 0.4f, false, 1); }
void SoundController::PlayLootboxSample() { PlaySound(LootboxSampleClip, 0.4f, false, 1); }
void SoundController::PlayCardOpenSound() { PlaySound(CardOpening, 0.2f, false, 1); }
void SoundController::PlayCupAppear() { PlaySound(CupShow, 0.2f, false, 1); }
void SoundController::PlayCupFly() { PlaySound(CupFly, 0.2f, false, 1); }
void SoundController::PlayCupHide(float pitch) { PlaySound(CupHide, 0.15f, false, pitch); }
void SoundController::PlayRevardPanelOpen() { PlaySound(CardShow, 0.2f, false, 1); }
void SoundController::PlayCardSelected() { PlaySound(CardOpening, 0.2f, false, 1); }
void SoundController::PlayTabSound() { PlaySound(TabSound, 0.4f, false, 1); }
void SoundController::PlaySlotSound() { PlaySound(SlotSound, 0.3f, false, 1); }
void SoundController::PlayPurchaseSound() { PlaySound(PurchaseSound, 0.4f, false, 1); }
void SoundController::PlayButtonSound() { PlaySound(ButtonSound, 0.4f, false, 1); }
void SoundController::PlaySoundController() { PlaySound(CardOpening, 0.2f, false, 1); }
void SoundController::PlayOpponentConnectSound() { PlaySound(OpponentConnectSound, 0.6f, false, 1); }
void SoundController::StartRouletteSpiningSound() { _rouletteSpinning = PlaySound(RouletteSpining, 1, true, 1); }
// The value goes to the source as it is, without the _volume factor that PlaySound applied at the
// start; before the first spin the call does nothing.
void SoundController::SetRouletteSpinningVolume(float volume) {
    if (_rouletteSpinning) _rouletteSpinning->volume = volume;
}

void SoundController::PlayDiveSound() { PlaySound(DiveSound, _playerDiveVolue, false, 1); }
void SoundController::PlayEmergeSound() { PlaySound(EmergeSound, _playerEmergeVolue, false, 1); }
void SoundController::PlaySwimSound() { _swimSource = PlaySound(SwimSound, _playerSwimVolue, true, 1); }
void SoundController::StopSwimSound() {
    if (_swimSource) _swimSource->Stop();
    // Forgetting the source matters because it counts as idle once stopped; a kept pointer could
    // later stop whatever sound has borrowed it since.
    _swimSource = nullptr;
}
void SoundController::PlayVictirySound() { PlaySound(VictorySound, 1, false, 1); }
void SoundController::PlayLoseSound() { PlaySound(LoseSound, 1, false, 1); }
void SoundController::PlayPlayerSniperShootSound() { PlaySound(SniperShootSound, 0.4f, false, Uniform(1.0f, 1.1f)); }
void SoundController::PlayPlayerBazookaShootSound() { PlaySound(BazookaShootSound, 0.4f, false, Uniform(1.0f, 1.1f)); }

void SoundController::PlayRechargedSound(WeaponType type) {
    if (type == WeaponType::SniperRifle) PlaySound(SniperReadySound, 0.4f, false, Uniform(1.0f, 1.1f));
    else if (type == WeaponType::Bazooka) PlaySound(BazookaReadySound, 0.4f, false, Uniform(1.0f, 1.1f));
}

void SoundController::PlayPlayerHitSound() { PlaySound(RandomClip(HitEnemySounds), 0.5f, false, 1); }
void SoundController::PlayPlayerKillSound() { PlaySound(PlayerKillSound, 1, false, 1); }

void SoundController::PlayBloblobberShootSound(bool isPlayer, engine::Vector3 position) {
    if (isPlayer) PlaySound(BloblobberShootSound, 0.4f, false, Uniform(1.0f, 1.1f));
    else PlaySoundAtPosition(position, BloblobberShootSound, 1, 1, false);
}
void SoundController::PlayBloblobberHitSound(bool isPlayer, engine::Vector3 position) {
    if (isPlayer) PlaySound(BloblobberHitSound, 0.4f, false, Uniform(1.0f, 1.1f));
    else PlaySoundAtPosition(position, BloblobberHitSound, 1, 1, false);
}
void SoundController::PlayBloblobberExplosionSound(bool isPlayer, engine::Vector3 position) {
    if (isPlayer) PlaySound(BloblobberExplosionSound, 0.4f, false, Uniform(1.0f, 1.1f));
    else PlaySoundAtPosition(position, BloblobberExplosionSound, 1, 1, false);
}
void SoundController::PlayShotGunShootSound(bool isPlayer, engine::Vector3 position) {
    if (isPlayer) PlaySound(ShotGunShootSound, 0.4f, false, Uniform(1.0f, 1.1f));
    else PlaySoundAtPosition(position, ShotGunShootSound, 1, 1, false);
}
// The position is ignored: the explosion goes through this object's own sources and takes none
// from the pool.
void SoundController::PlayBazookaProjectileExplosionSound(engine::Vector3) {
    PlaySound(ProjectileExplosionSound, 0.4f, false, Uniform(1.0f, 1.1f));
}

// Starts a loop only when none is held, so repeated calls during one burst keep the first clip,
// volume and pitch. Changing to another gun's loop needs StopPlayerShootingSound first.
void SoundController::PlayPlayerLoop(engine::AudioClip* clip, float volume, float pitch) {
    if (_playerShootingSource) return;
    _playerShootingSource = PlaySound(clip, volume, true, pitch);
}
// Starts at pitch 0 and relies on SetPlayerShootPitch to raise it. The returned volume is the base
// value before _volume is applied, and it is returned even if a loop was already running.
float SoundController::PlayPlayerPistolSound() {
    PlayPlayerLoop(RandomClip(ShootingSounds), _playerShootVolume, 0);
    return _playerShootVolume;
}
float SoundController::PlayPlayerMiniGunSound() {
    PlayPlayerLoop(MiniGunShootSound, _playerShootVolume, 1);
    return _playerShootVolume;
}
void SoundController::PlayPlayerAutomaticRifleShootSound() {
    PlayPlayerLoop(RandomClip(AutomaticRifleShootSound), 0.5f, 1);
}
void SoundController::StopPlayerShootingSound() {
    if (!_playerShootingSource) return;
    _playerShootingSource->Stop();
    _playerShootingSource = nullptr;
}
void SoundController::SetPlayerShootPitch(float value) {
    if (_playerShootingSource) _playerShootingSource->pitch = value + 1;
}
void SoundController::SetPlayerShootVolume(float volume) {
    if (_playerShootingSource) _playerShootingSource->volume = volume;
}

// The volume is passed on without the _volume factor. A one-shot caller can drop the result, but a
// looping one has to keep it and call StopSound, which sends the source back to the pool.
SoundPosSource* SoundController::PlaySoundAtPosition(engine::Vector3 position, engine::AudioClip* clip, float volume,
                                                     float pitch, bool loop, engine::Transform* parent) {
    SoundPosSource* source = _posSources.RequestItem();
    if (!source) return nullptr;  // no positional-source template
    source->PlaySound(position, clip, volume, pitch, loop, parent);
    _currentPosSource = source;
    return _currentPosSource;
}

void SoundController::PlayTowerExplosionSound(engine::Vector3 p) {
    PlaySoundAtPosition(p, TowerExplosionSound, 1, 1, false);
}
void SoundController::PlayTowerHitSound(engine::Vector3 p) { PlaySoundAtPosition(p, TowerHitSound, 1, 1, false); }
void SoundController::PlayTurretActivationSound(engine::Vector3 p) {
    PlaySoundAtPosition(p, TurretActivationSound, 1, 1, false);
}
void SoundController::PlayTurretShootSound(engine::Vector3 p) {
    PlaySoundAtPosition(p, RandomClip(TurretShootSounds), 1, 1, false);
}
void SoundController::PlayEnemyHitSound(engine::Vector3 p) {
    PlaySoundAtPosition(p, RandomClip(HitEnemySounds), 0.5f, 1, false);
}
void SoundController::PlayEnemyKillSound(engine::Vector3 p) {
    PlaySoundAtPosition(p, RandomClip(KillEnemySounds), 1, 1, false);
}

void SoundController::PlayBotLoop(engine::GameObject* bot, engine::Transform* parent, engine::AudioClip* clip,
                                  float volume) {
    if (!bot) return;
    // Stopping the bot's earlier loop first keeps one loop per bot; otherwise the map entry would
    // be overwritten and the old source could no longer be stopped through it.
    StopBotShootingSound(bot);
    const engine::Vector3 at = parent ? parent->position() : bot->transform()->position();
    if (SoundPosSource* source = PlaySoundAtPosition(at, clip, volume, 1, true, parent))
        _botShootingSources[bot] = source;
}
void SoundController::PlayBotPistolShootingSound(engine::GameObject* bot, engine::Transform* parent) {
    PlayBotLoop(bot, parent, RandomClip(ShootingSounds), 0.3f);
}
void SoundController::PlayBotAutomaticRifleShootSound(engine::GameObject* bot, engine::Transform* parent) {
    PlayBotLoop(bot, parent, RandomClip(AutomaticRifleShootSound), 0.4f);
}
void SoundController::StopBotShootingSound(engine::GameObject* bot) {
    auto found = _botShootingSources.find(bot);
    if (found == _botShootingSources.end()) return;
    SoundPosSource* source = found->second;
    if (source) source->StopSound();  // stopped first, then unregistered
    _botShootingSources.erase(found);
}

SoundPosSource* SoundController::PlayBazookaProjectileFlySound(engine::Vector3 position) {
    return PlaySoundAtPosition(position, BazookaFlySound, 1, 1, false);
}

}  // namespace Tolvern
