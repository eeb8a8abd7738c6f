/*
 * Plays the game's sounds along two routes. Flat sounds go through PlaySound, which borrows a
 * source from the provider and scales the volume by _volume; positional ones go through
 * PlaySoundAtPosition, which draws on the _posSources pool. Both return null until CreateSources
 * has run, at the first scene load after OnEnable. Gun loops are held so that they can be stopped:
 * the player's single one in _playerShootSource, the bots' in BotShootingSources.
 */
#include "ui/SoundHolder.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "ui/CameraViewport.h"
#include "ui/IAudioSourceProvider.h"
#include "ui/sound/SoundPosSource.h"

namespace Tolvern {

SoundHolder::~SoundHolder() {
    // The scene-load listener captures this, so it must be gone before the object is.
    OnDisable();
}

void SoundHolder::OnEnable() {
    // A pending wait or an existing provider makes a repeated call do nothing, so there is never a
    // second listener or provider.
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

void SoundHolder::PlayPlayerBazookaShootSound() {
    // Each shot draws its own pitch, up to a tenth above normal, so repeated shots differ.
    PlaySound(_weapons.BazookaShootSound, 0.4f, false, engine::Random::Range(1.0f, 1.1f));
}

void SoundHolder::PlayPlayerBazookaReadySound() {
    PlaySound(_weapons.BazookaReadySound, 0.4f, false, engine::Random::Range(1.0f, 1.1f));
}

void SoundHolder::CreateSources() {
    engine::GameObject* providerObject = engine::Instantiate(_audioSourceProviderPref);
    if (!providerObject) {
        // _provider stays null here, so plays remain silent, and a later OnEnable can wait for
        // another scene load.
        engine::Debug::LogError("SoundHolder: no audio source provider template");
        return;
    }
    _parent = providerObject->transform();
    _provider = providerObject->GetComponent<IAudioSourceProvider>();
    engine::Transform* parent = _parent;
    // Each source is given a callback that puts it back in the pool when it is done, so the play
    // methods don't return sources themselves.
    _posSources.GenerateItems(
        [this, parent](SoundPosSource* source) {
            if (source) source->Init([this](SoundPosSource* done) { _posSources.ReturnItem(done); }, parent);
        },
        _parent);
    // Keeps the provider, and the pool made beneath it, alive across scene changes; _provider and
    // _parent are set only once and would otherwise dangle.
    engine::Object::DontDestroyOnLoad(providerObject);
}

engine::AudioSource* SoundHolder::PlaySound(engine::AudioClip* clip, float volume, bool loop, float pitch) {
    if (!_provider) return nullptr;
    engine::AudioSource* source = _provider->GetAudioSource();
    source->clip = clip;
    source->spatialBlend = 0;  // a source the explosion used may come back positional
    // With _volume at 0.5, a call for 0.4 plays at 0.2; the default _volume of 0 mutes flat sounds
    // until the asset sets it.
    source->volume = _volume * volume;
    source->loop = loop;
    source->pitch = pitch;
    source->Play();
    return source;
}

engine::AudioSource* SoundHolder::GetPlaySwimSound() {
    return PlaySound(_swim.SwimSound, _swim.PlayerSwimVolume, true, 1);
}

void SoundHolder::PlayVictirySound() {
    PlaySound(_match.VictorySound, 1, false, 1);
}

void SoundHolder::PlayLoseSound() {
    PlaySound(_match.LoseSound, 1, false, 1);
}

void SoundHolder::PlayDestroyLootBoxSound() {
    PlaySound(_royalBattle.DestroyLootBoxSound, 0.7f, false, 1);
}

void SoundHolder::PlayGetTokenSound() {
    PlaySound(_royalBattle.GetTokenSound, 0.6f, false, 1);
}

void SoundHolder::PlayHitByPoisonSound() {
    PlaySound(_royalBattle.HitByPoisonSound, 0.4f, false, 1);
}

void SoundHolder::PlayTabSound() {
    PlaySound(_menu.TabSound, 0.4f, false, 1);
}

void SoundHolder::PlayButtonSound() {
    PlaySound(_menu.ButtonSound, 0.4f, false, 1);
}

void SoundHolder::PlayCupHide(float pitch) {
    PlaySound(_menu.CupHide, 0.15f, false, pitch);
}

void SoundHolder::PlayDiveSound() {
    PlaySound(_swim.DiveSound, _swim.PlayerDiveVolume, false, 1);
}

void SoundHolder::PlayEmergeSound() {
    PlaySound(_swim.EmergeSound, _swim.PlayerEmergeVolume, false, 1);
}

float SoundHolder::PlayPlayerPistolSound() {
    const float volume = _weapons.PlayerShootVolume;
    if (_playerShootSource && _playerShootSource->isPlaying()) return volume;
    engine::AudioClip* clip = nullptr;
    if (!_weapons.StreamGunClips.empty())
        clip = _weapons.StreamGunClips[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(_weapons.StreamGunClips.size())))];
    // Pitch 0 holds the loop still until SetPlayerShootPitch raises it; a value of 0.2 makes it
    // 1.2.
    _playerShootSource = PlaySound(clip, volume, true, 0);
    return volume;
}

void SoundHolder::SetPlayerShootPitch(float value) {
    if (_playerShootSource && _playerShootSource->isPlaying()) _playerShootSource->pitch = value + 1;
}

void SoundHolder::SetPlayerShootVolume(float volume) {
    // Applies the same _volume factor as PlaySound, so callers pass an unscaled volume.
    if (_playerShootSource) _playerShootSource->volume = _volume * volume;
}

void SoundHolder::StopPlayerShootingSound() {
    if (_playerShootSource) _playerShootSource->Stop();
    // Forgotten because the provider may hand this source to another sound, which the pitch and
    // volume setters must not alter.
    _playerShootSource = nullptr;
}

SoundPosSource* SoundHolder::PlaySoundAtPosition(engine::Vector3 position, engine::AudioClip* clip, float volume,
                                                 float pitch, bool loop, engine::Transform* parent) {
    // _parent is set just before the pool is filled, so null means there are no sources to request
    // yet.
    if (!_parent) return nullptr;
    SoundPosSource* source = _posSources.RequestItem();
    if (!source) return nullptr;  // no positional-source template
    source->PlaySound(position, clip, volume, pitch, loop, parent);
    return source;
}

SoundPosSource* SoundHolder::PlayBazookaProjectileFlySound(engine::Vector3 position) {
    return PlaySoundAtPosition(position, _weapons.BazookaFlySound, 1, 1, false);
}

engine::AudioClip* SoundHolder::RandomRifleClip() const {
    const auto& clips = _weapons.AutomaticRifleShootSound;
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

void SoundHolder::PlayPlayerLoop(engine::AudioClip* clip, float volume, float pitch) {
    // A running loop wins even if the gun has changed: a tommy gun started over a minigun keeps
    // the minigun's sound until StopPlayerShootingSound is called.
    if (_playerShootSource && _playerShootSource->isPlaying()) return;
    _playerShootSource = PlaySound(clip, volume, true, pitch);
}

void SoundHolder::PlayPlayerMiniGunSound() {
    PlayPlayerLoop(_weapons.MiniGunShootSound, _weapons.PlayerShootVolume, 1);
}

void SoundHolder::PlayPlayerAutomaticRifleShootSound() {
    PlayPlayerLoop(RandomRifleClip(), 0.5f, 1);
}

void SoundHolder::PlayPlayerTommyGunShootSound() {
    PlayPlayerLoop(RandomRifleClip(), 0.5f, 1.1f);
}

void SoundHolder::PlayPlayerShotGunShootSound() {
    PlaySound(_weapons.ShotGunShootSound, 0.4f, false, engine::Random::Range(1.0f, 1.1f));
}

void SoundHolder::PlayBotShotGunShootSound(engine::Vector3 position) {
    if (!CameraViewport::IsPointInViewport(position)) return;
    PlaySoundAtPosition(position, _weapons.ShotGunShootSound, 1, 1, false);
}

void SoundHolder::PlayBotLoop(engine::Transform* bot, float pitch) {
    if (!bot) return;
    // One loop per bot: a second start replaces the first.
    StopBotShootingSound(bot);
    // The bot is also passed as the parent, so the loop moves with it. Only a real source is
    // stored, which leaves no entry behind when the pool gives none.
    if (SoundPosSource* source = PlaySoundAtPosition(bot->position(), RandomRifleClip(), 0.4f, pitch, true, bot))
        BotShootingSources[bot] = source;
}

void SoundHolder::PlayBotAutomaticRifleShootSound(engine::Transform* bot) {
    PlayBotLoop(bot, 1);
}

void SoundHolder::PlayBotTommyGunShootSound(engine::Transform* bot) {
    PlayBotLoop(bot, 1.1f);
}

void SoundHolder::StopBotShootingSound(engine::Transform* bot) {
    // The pointer serves only as a key and is not dereferenced; a bot without a loop, or null, is
    // ignored.
    auto found = BotShootingSources.find(bot);
    if (found == BotShootingSources.end()) return;
    SoundPosSource* source = found->second;
    // Erased before the stop, so anything StopSound sets off finds the bot already without a loop.
    BotShootingSources.erase(found);
    if (source) source->StopSound();
}

// The point is unnamed because this takes the flat route, so _volume applies here, unlike to the
// rocket's flight sound.
void SoundHolder::PlayBazookaProjectileExplosionSound(engine::Vector3) {
    PlaySound(_weapons.BazookaExplosionSound, 0.4f, false, engine::Random::Range(1.0f, 1.1f));
}

}  // namespace Tolvern
