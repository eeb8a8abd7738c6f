#pragma once
#include <map>
#include <random>
#include <vector>

#include "core/Pools/TavrinPool.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "ui/sound/SoundPosSource.h"
#include "weapons/WeaponType.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace Tolvern {

// The older scene-component form of the sound bank: the same plays at the same volumes and
// pitches over the audio sources of its own object and a positional pool under it. Nothing in
// the game calls it; a scene may bind its plays to its events. It keeps itself in `Sounds`.
class SoundController : public engine::Behaviour {
public:
    using Clip = engine::AudioClip*;
    using Clips = std::vector<engine::AudioClip*>;

    static inline SoundController* Sounds = nullptr;
    // Put back by the game's reset.
    static void ResetStatics() { Sounds = nullptr; }

    // --- scene values
    Clip TowerExplosionSound = nullptr;
    Clip TowerHitSound = nullptr;
    Clip TurretActivationSound = nullptr;
    Clips TurretShootSounds;
    Clip PlayerKillSound = nullptr;
    Clips HitEnemySounds;
    Clips KillEnemySounds;
    Clip DiveSound = nullptr;
    Clip SwimSound = nullptr;
    Clip EmergeSound = nullptr;
    Clip VictorySound = nullptr;
    Clip LoseSound = nullptr;
    Clip TabSound = nullptr;
    Clip SlotSound = nullptr;
    Clip PurchaseSound = nullptr;
    Clip ButtonSound = nullptr;
    Clip LootboxSampleClip = nullptr;
    Clip CardOpening = nullptr;
    Clip RouletteSpining = nullptr;
    Clip RouletteArrowTrigger = nullptr;
    Clip CupShow = nullptr;
    Clip CupFly = nullptr;
    Clip CupHide = nullptr;
    Clip CardShow = nullptr;
    Clips ShootingSounds;  // the stream gun's loop
    Clip BazookaShootSound = nullptr;
    Clip BazookaReadySound = nullptr;
    Clip BazookaFlySound = nullptr;
    Clip ProjectileExplosionSound = nullptr;
    Clip SniperShootSound = nullptr;
    Clip SniperReadySound = nullptr;
    Clip MiniGunShootSound = nullptr;
    Clip BloblobberShootSound = nullptr;
    Clip BloblobberHitSound = nullptr;
    Clip BloblobberExplosionSound = nullptr;
    Clip ShotGunShootSound = nullptr;
    Clips AutomaticRifleShootSound;
    Clip OpponentConnectSound = nullptr;
    float _volume = 0;
    float _playerShootVolume = 0.4f;
    float _playerSwimVolue = 0.6f;
    float _playerDiveVolue = 0.6f;
    float _playerEmergeVolue = 0.6f;
    TavrinPool<SoundPosSource> _posSources;
    engine::AudioSource* _testAudioSource = nullptr;
    // The developer key O (plays the test source) works only where the scene turns it on,
    // which it does in builds with the developer cheats only.
    bool _developerKeys = false;

    // --- menus and economy screens
    void PlayRouletteArrowTrigger();
    void PlayLootBoxStart();
    void PlayLootboxSample();
    void PlayCardOpenSound();
    void PlayCupAppear();
    void PlayCupFly();
    void PlayCupHide(float pitch);
    void PlayRevardPanelOpen();
    void PlayCardSelected();
    void PlayTabSound();
    void PlaySlotSound();
    void PlayPurchaseSound();
    void PlayButtonSound();
    void PlaySoundController();
    void PlayOpponentConnectSound();
    void StartRouletteSpiningSound();
    void SetRouletteSpinningVolume(float volume);

    // --- the match
    void PlayDiveSound();
    void PlayEmergeSound();
    // The swim loop is kept here until StopSwimSound.
    void PlaySwimSound();
    void StopSwimSound();
    void PlayVictirySound();
    void PlayLoseSound();
    void PlayPlayerSniperShootSound();
    void PlayPlayerBazookaShootSound();
    // The sniper rifle's and the bazooka's recharge (0.4, random pitch 1..1.1); other guns
    // play nothing.
    void PlayRechargedSound(WeaponType type);
    void PlayPlayerHitSound();
    void PlayPlayerKillSound();
    // The player's: 2D at 0.4 with a random pitch 1..1.1; anyone else's: at the point, full
    // volume and pitch.
    void PlayBloblobberShootSound(bool isPlayer, engine::Vector3 position);
    void PlayBloblobberHitSound(bool isPlayer, engine::Vector3 position);
    void PlayBloblobberExplosionSound(bool isPlayer, engine::Vector3 position);
    void PlayShotGunShootSound(bool isPlayer, engine::Vector3 position);
    void PlayBazookaProjectileExplosionSound(engine::Vector3 position);
    float PlayPlayerPistolSound();
    float PlayPlayerMiniGunSound();
    void PlayPlayerAutomaticRifleShootSound();
    void StopPlayerShootingSound();
    void SetPlayerShootPitch(float value);
    void SetPlayerShootVolume(float volume);

    // --- positional
    void PlayTowerExplosionSound(engine::Vector3 position);
    void PlayTowerHitSound(engine::Vector3 position);
    void PlayTurretActivationSound(engine::Vector3 position);
    void PlayTurretShootSound(engine::Vector3 position);
    void PlayEnemyHitSound(engine::Vector3 position);
    void PlayEnemyKillSound(engine::Vector3 position);
    // Bot loops keyed by the bot object, attached to `parent`.
    void PlayBotPistolShootingSound(engine::GameObject* bot, engine::Transform* parent);
    void PlayBotAutomaticRifleShootSound(engine::GameObject* bot, engine::Transform* parent);
    void StopBotShootingSound(engine::GameObject* bot);
    SoundPosSource* PlayBazookaProjectileFlySound(engine::Vector3 position);
    SoundPosSource* PlaySoundAtPosition(engine::Vector3 position, engine::AudioClip* clip, float volume, float pitch,
                                        bool loop, engine::Transform* parent = nullptr);

    engine::AudioSource* PlayerShootSource() const { return _playerShootingSource; }
    engine::AudioSource* SwimSource() const { return _swimSource; }
    const std::vector<engine::AudioSource*>& AudioSources() const { return _audioSources; }
    const std::map<engine::GameObject*, SoundPosSource*>& BotShootingSources() const { return _botShootingSources; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::AudioSource* GetAudioSource();
    engine::AudioSource* PlaySound(engine::AudioClip* clip, float volume, bool loop, float pitch);
    void PlayPlayerLoop(engine::AudioClip* clip, float volume, float pitch);
    void PlayBotLoop(engine::GameObject* bot, engine::Transform* parent, engine::AudioClip* clip, float volume);
    // Pitches and clip choices come from the sound's own generator, so what is heard never
    // shifts the match's random sequence.
    engine::AudioClip* RandomClip(const Clips& clips);
    float Uniform(float min, float max);

    std::vector<engine::AudioSource*> _audioSources;
    engine::AudioSource* _rouletteSpinning = nullptr;
    engine::AudioSource* _playerShootingSource = nullptr;
    engine::AudioSource* _swimSource = nullptr;
    SoundPosSource* _currentPosSource = nullptr;
    std::map<engine::GameObject*, SoundPosSource*> _botShootingSources;
    std::minstd_rand _random{1};
};

}  // namespace Tolvern
