#pragma once
#include <map>
#include <random>
#include <vector>

#include "core/Pools/TavrinPool.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/scene/Templates.h"
#include "ui/sound/SoundPosSource.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace Tolvern {

class IAudioSourceProvider;

// The sound bank: the game's clips and one play operation per game event, each at its own
// volume and pitch. Non-positional (2D) plays go through the provider object made at the first
// scene load and are scaled by `_volume`; positional plays come from the pool of positional
// sources, at the volume given. A clip array is picked from uniformly at each play; an empty
// one plays no clip (the source stays silent).
class SoundHolder : public engine::ScriptableObject {
public:
    using Clip = engine::AudioClip*;
    using Clips = std::vector<engine::AudioClip*>;

    struct SwimSounds {
        Clip DiveSound = nullptr;
        Clip SwimSound = nullptr;
        Clip EmergeSound = nullptr;
        float PlayerSwimVolume = 0.6f;
        float PlayerDiveVolume = 0.6f;
        float PlayerEmergeVolume = 0.6f;
    };

    // Royal battle: a box breaking, a token collected, a poison hit.
    struct BattleRoyaleSounds {
        Clip DestroyLootBoxSound = nullptr;
        Clip GetTokenSound = nullptr;
        Clip HitByPoisonSound = nullptr;
    };

    // --- asset values: the clips by area
    Clip TowerExplosionSound = nullptr;
    Clip TowerHitSound = nullptr;
    Clip TurretActivationSound = nullptr;
    Clip TurretShootSound = nullptr;  // no play uses it
    Clips TurretShootSounds;
    Clip PlayerHitSound = nullptr;  // no play uses it
    Clip PlayerKillSound = nullptr;
    Clip EnemyHitSound = nullptr;   // no play uses it
    Clip EnemyKillSound = nullptr;  // no play uses it
    Clips HitEnemySounds;
    Clips KillEnemySounds;
    SwimSounds _swim;
    Clip VictorySound = nullptr;
    Clip LoseSound = nullptr;
    Clip TabSound = nullptr;
    Clip SlotSound = nullptr;
    Clip PurchaseSound = nullptr;
    Clip ButtonSound = nullptr;
    Clip LootboxSampleClip = nullptr;
    Clip CardOpening = nullptr;
    Clip CardClick = nullptr;  // no play uses it
    Clip RouletteSpining = nullptr;
    Clip RouletteArrowTrigger = nullptr;
    Clip CupShow = nullptr;
    Clip CupFly = nullptr;
    Clip CupHide = nullptr;
    Clip CardShow = nullptr;
    Clips PistolShootingSounds;
    Clip BazookaShootSound = nullptr;
    Clip BazookaReadySound = nullptr;
    Clip BazookaFlySound = nullptr;
    Clip ProjectileExplosionSound = nullptr;
    Clip SniperShootSound = nullptr;
    Clip SniperReadySound = nullptr;
    Clip MiniGunShootSound = nullptr;
    Clip PistolShootSound = nullptr;  // no play uses it
    Clip BloblobberShootSound = nullptr;
    Clip BloblobberHitSound = nullptr;
    Clip BloblobberExplosionSound = nullptr;
    Clip ShotGunShootSound = nullptr;
    Clips AutomaticRifleShootSound;
    Clip OpponentConnectSound = nullptr;
    float _volume = 0;  // master factor of every 2D play (0: silence)
    float _playerShootVolume = 0.4f;
    // The positional sources (template and first count are asset values), made under the
    // provider object at the first scene load; the pool grows when all are busy.
    TavrinPool<SoundPosSource> _posSources;
    engine::Template _audioSourceProviderPref;
    // The firing loop of each bot that is firing, keyed by the bot's transform; a level unload
    // reports the entries still left.
    std::map<engine::Transform*, SoundPosSource*> BotShootingSources;
    BattleRoyaleSounds _battleRoyale;

    ~SoundHolder() override;
    // Waits for the next scene load to make the provider object and the positional pool.
    void OnEnable() override;
    void OnDisable() override;

    // --- menus and economy screens: one-shots
    void PlayRouletteArrowTrigger();  // 0.7, random pitch 0.8..1.1
    void PlayLootBoxStart();          // card opening, 0.4
    void PlayLootboxSample();         // 0.4
    void PlayCardOpenSound();         // 0.2
    void PlayCupAppear();             // 0.2
    void PlayCupFly();                // 0.2
    void PlayCupHide(float pitch);    // 0.15 at the given pitch
    void PlayRevardPanelOpen();       // 0.2
    void PlayCardSelected();          // card opening, 0.2
    void PlayTabSound();              // 0.4
    void PlaySlotSound();             // 0.3
    void PlayPurchaseSound();         // 0.4
    void PlayButtonSound();           // 0.4
    void PlaySoundController();       // a tutorial step: card opening, 0.2
    void PlayOpponentConnectSound();  // 0.6

    // --- the match, heard alike everywhere
    void PlayDiveSound();
    void PlayEmergeSound();
    // The match's outcome, at full volume.
    void PlayVictirySound();
    void PlayLoseSound();
    // Shots and recharges of the player's (and some bots') guns: 0.4 with a random pitch
    // 1..1.1 unless said otherwise.
    void PlayPlayerSniperReadySound();
    void PlayPlayerSniperShootSound();
    void PlayPlayerBazookaReadySound();
    void PlayPlayerBazookaShootSound();  // also the grenade guns
    void PlayPlayerHitSound();           // a random hit clip, 0.5, pitch 1
    void PlayPlayerKillSound();          // full volume, pitch 1
    void PlayPlayerBloblobberShootSound();
    void PlayPlayerBloblobberHitSound();
    void PlayPlayerBloblobberExplosionSound();
    void PlayPlayerShotGunShootSound();  // also the big blobber
    void PlayPlayerBigBlobberShootSound();            // pitch 1.1..1.15
    void PlayPlayerAutomaticGrenadeGunShootSound();   // 0.28
    // Shot `iteration` of a triple sniper burst: pitch 1 + iteration / 15.
    void PlayTrippleSniperRifleShootSound(int iteration);
    // The rocket's explosion: heard alike wherever it is (the point is not used).
    void PlayBazookaProjectileExplosionSound(engine::Vector3 point);
    void PlayDestroyLootBoxSound();  // 0.7
    void PlayHitByPoisonSound();     // 0.4
    void PlayGetTokenSound();        // 0.6

    // --- looping 2D sources
    // The roulette's spinning loop, kept until the next start; its volume is set as given.
    void StartRouletteSpiningSound();
    void SetRouletteSpinningVolume(float volume);
    // Starts the swim loop and hands its source to the caller, who stops it.
    engine::AudioSource* GetPlaySwimSound();
    // The player's gun loops: each starts only when no player loop is held, and is kept until
    // StopPlayerShootingSound. The stream gun's starts at pitch 0 (its sound driver sets the
    // pitch each frame) and answers the player shoot volume whether it started or not.
    float PlayPlayerPistolSound();
    void PlayPlayerMiniGunSound();  // the player shoot volume
    void PlayPlayerAutomaticRifleShootSound();  // 0.5
    void PlayPlayerTommyGunShootSound();        // 0.5, pitch 1.1
    void StopPlayerShootingSound();
    // On the held player loop only: pitch value + 1, and the volume as given.
    void SetPlayerShootPitch(float value);
    void SetPlayerShootVolume(float volume);
    engine::AudioSource* PlayerShootSource() const { return _playerShootingSource; }
    engine::AudioSource* RouletteSource() const { return _rouletteSpinning; }

    // --- positional
    void PlayTowerExplosionSound(engine::Vector3 position);
    void PlayTowerHitSound(engine::Vector3 position);
    void PlayTurretActivationSound(engine::Vector3 position);
    void PlayTurretShootSound(engine::Vector3 position);
    void PlayEnemyHitSound(engine::Vector3 position);  // 0.5
    void PlayEnemyKillSound(engine::Vector3 position);
    void PlayBotBloblobberShootSound(engine::Vector3 position);
    void PlayBotBloblobberHitSound(engine::Vector3 position);
    void PlayBotBloblobberExplosionSound(engine::Vector3 position);
    // Only when the point is in the level camera's view.
    void PlayBotShotGunShootSound(engine::Vector3 position);
    void PlayBotBigBlobberShootSound(engine::Vector3 position);  // pitch 1.1
    // A bot's firing loop attached to the bot, kept in BotShootingSources under its transform
    // until StopBotShootingSound; a second start for the same bot replaces the first.
    void PlayBotAutomaticRifleShootSound(engine::Transform* bot);  // 0.4
    void PlayBotTommyGunShootSound(engine::Transform* bot);        // 0.4, pitch 1.1
    void PlayBotPistolShootingSound(engine::Transform* bot);       // 0.3
    void StopBotShootingSound(engine::Transform* bot);
    // The rocket in flight; the rocket stops the source at its explosion.
    SoundPosSource* PlayBazookaProjectileFlySound(engine::Vector3 position);
    // The general positional play from the pool (attached to `parent` at its origin when
    // given); the volume is taken as it is. Null before the first scene load.
    SoundPosSource* PlaySoundAtPosition(engine::Vector3 position, engine::AudioClip* clip, float volume, float pitch,
                                        bool loop, engine::Transform* parent = nullptr);

    IAudioSourceProvider* Provider() const { return _provider; }

private:
    void CreateSources();
    // Null when the provider is not there yet (before the first scene load).
    engine::AudioSource* PlaySound(engine::AudioClip* clip, float volume, bool loop, float pitch);
    void PlayPlayerLoop(engine::AudioClip* clip, float volume, float pitch);
    void PlayBotLoop(engine::Transform* bot, engine::AudioClip* clip, float volume, float pitch);
    // Pitches and clip choices come from the sound's own generator, so what is heard never
    // shifts the match's random sequence.
    engine::AudioClip* RandomClip(const Clips& clips);
    float Uniform(float min, float max);
    float RandomPitch();

    IAudioSourceProvider* _provider = nullptr;
    engine::Transform* _parent = nullptr;
    engine::AudioSource* _rouletteSpinning = nullptr;
    engine::AudioSource* _playerShootingSource = nullptr;
    engine::EventToken _sceneLoaded = 0;
    std::minstd_rand _random{1};
};

}  // namespace Tolvern
