#include "ui/SoundHolder.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "ui/CameraViewport.h"
#include "ui/IAudioSourceProvider.h"
#include "ui/SoundPosSource.h"

namespace Tolvern {

SoundHolder::~SoundHolder() {
    OnDisable();
}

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

SoundPosSource* SoundHolder::GetPosSource() {
    if (!_parent) return nullptr;
    SoundPosSource* source = nullptr;
    while (!_freePosSources.empty() && !source) {
        source = _freePosSources.back().Get();  // none when the engine destroyed it meanwhile
        _freePosSources.pop_back();
    }
    if (!source) {
        engine::GameObject* go = engine::GameObject::Create("SoundPosSource");
        go->transform()->SetParent(_parent, false);
        source = go->AddComponent<SoundPosSource>();
        source->Source = go->AddComponent<engine::AudioSource>();
        source->_pool = this;
    }
    source->_inUse = true;
    return source;
}

void SoundHolder::ReturnPosSource(SoundPosSource* source) {
    if (!source) return;
    if (!source->_inUse) {
        engine::Debug::LogWarning("SoundHolder: a positional source given back twice is refused", source);
        return;
    }
    source->_inUse = false;
    _freePosSources.emplace_back(source);
}

void SoundHolder::PlayPlayerBazookaShootSound() {
    PlaySound(_weapons.BazookaShootSound, 0.5f, false, engine::Random::Range(1.0f, 1.1f));
}

void SoundHolder::PlayPlayerBazookaReadySound() {
    PlaySound(_weapons.BazookaReadySound, 0.4f, false, 1);
}

SoundPosSource* SoundHolder::PlayBazookaProjectileFlySound(engine::Vector3 point) {
    SoundPosSource* pos = GetPosSource();
    if (!pos) return nullptr;
    pos->transform()->SetPosition(point);
    engine::AudioSource* source = pos->Source;
    source->spatialBlend = 1;
    source->clip = _weapons.BazookaFlySound;
    source->volume = 0.5f;
    source->loop = true;
    source->pitch = 1;
    source->Play();
    return pos;
}

void SoundHolder::CreateSources() {
    engine::GameObject* providerObject = engine::Instantiate(_audioSourceProviderPref);
    if (!providerObject) {
        engine::Debug::LogError("SoundHolder: no audio source provider template");
        return;
    }
    _parent = providerObject->transform();
    _provider = providerObject->GetComponent<IAudioSourceProvider>();
    engine::Object::DontDestroyOnLoad(providerObject);
}

engine::AudioSource* SoundHolder::PlaySound(engine::AudioClip* clip, float volume, bool loop, float pitch) {
    if (!_provider) return nullptr;
    engine::AudioSource* source = _provider->GetAudioSource();
    source->clip = clip;
    source->spatialBlend = 0;  // a source the explosion used may come back positional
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
    _playerShootSource = PlaySound(clip, volume, true, 0);
    return volume;
}

void SoundHolder::SetPlayerShootPitch(float value) {
    if (_playerShootSource && _playerShootSource->isPlaying()) _playerShootSource->pitch = value + 1;
}

void SoundHolder::SetPlayerShootVolume(float volume) {
    if (_playerShootSource) _playerShootSource->volume = _volume * volume;
}

void SoundHolder::StopPlayerShootingSound() {
    if (_playerShootSource) _playerShootSource->Stop();
    _playerShootSource = nullptr;
}

engine::AudioSource* SoundHolder::PlayAt(engine::Vector3 point, engine::AudioClip* clip, float volume, bool loop,
                                         float pitch) {
    if (!_provider) return nullptr;
    engine::AudioSource* source = _provider->GetAudioSource();
    source->transform()->SetPosition(point);
    source->spatialBlend = 1;
    source->clip = clip;
    source->volume = volume;
    source->loop = loop;
    source->pitch = pitch;
    source->Play();
    return source;
}

engine::AudioClip* SoundHolder::RandomRifleClip() const {
    const auto& clips = _weapons.AutomaticRifleShootSound;
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

void SoundHolder::PlayPlayerLoop(engine::AudioClip* clip, float volume, float pitch) {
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
    PlayAt(position, _weapons.ShotGunShootSound, 1, false, 1);
}

void SoundHolder::PlayBotLoop(engine::Transform* bot, float pitch) {
    if (!bot) return;
    // One loop per bot: a second start replaces the first.
    StopBotShootingSound(bot);
    if (engine::AudioSource* source = PlayAt(bot->position(), RandomRifleClip(), 0.4f, true, pitch))
        BotShootingSources[bot] = source;
}

void SoundHolder::PlayBotAutomaticRifleShootSound(engine::Transform* bot) {
    PlayBotLoop(bot, 1);
}

void SoundHolder::PlayBotTommyGunShootSound(engine::Transform* bot) {
    PlayBotLoop(bot, 1.1f);
}

void SoundHolder::StopBotShootingSound(engine::Transform* bot) {
    auto found = BotShootingSources.find(bot);
    if (found == BotShootingSources.end()) return;
    engine::AudioSource* source = found->second;
    BotShootingSources.erase(found);
    if (source) source->Stop();
}

void SoundHolder::PlayBazookaProjectileExplosionSound(engine::Vector3 point) {
    if (!_provider) return;
    engine::AudioSource* source = _provider->GetAudioSource();
    source->transform()->SetPosition(point);
    source->spatialBlend = 1;
    source->clip = _weapons.BazookaExplosionSound;
    source->volume = _volume * _weapons.ExplosionVolume;
    source->loop = false;
    source->pitch = 1;
    source->Play();
}

}  // namespace Tolvern
