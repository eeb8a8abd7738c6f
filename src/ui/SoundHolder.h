#pragma once
#include <vector>
#include <map>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ScriptableObject.h"
#include "core/Pools/TavrinPool.h"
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
// volume. Non-positional plays go through the provider object made at the first scene load.
class SoundHolder : public engine::ScriptableObject {
public:
    struct SwimSounds {
        engine::AudioClip* DiveSound = nullptr;
        engine::AudioClip* SwimSound = nullptr;
        engine::AudioClip* EmergeSound = nullptr;
        float PlayerSwimVolume = 0.6f;
        float PlayerDiveVolume = 0.6f;
        float PlayerEmergeVolume = 0.6f;
    };

    struct WeaponSounds {
        std::vector<engine::AudioClip*> StreamGunClips;  // the player's stream-gun loop, one at random
        engine::AudioClip* BazookaExplosionSound = nullptr;  // the rocket's explosion
        engine::AudioClip* BazookaShootSound = nullptr;      // bazooka and grenade guns
        engine::AudioClip* BazookaReadySound = nullptr;      // their recharge done
        engine::AudioClip* BazookaFlySound = nullptr;        // the rocket in flight
        engine::AudioClip* MiniGunShootSound = nullptr;  // the minigun loop
        engine::AudioClip* ShotGunShootSound = nullptr;  // shotgun and big blobber
        std::vector<engine::AudioClip*> AutomaticRifleShootSound;  // automatic rifle and tommy gun loops, one at random
        float PlayerShootVolume = 0.4f;
        float ExplosionVolume = 1;
    };

    struct MatchSounds {
        engine::AudioClip* VictorySound = nullptr;
        engine::AudioClip* LoseSound = nullptr;
    };

    // Royal battle: a box breaking, a token collected, a poison hit.
    struct RoyalBattleSounds {
        engine::AudioClip* DestroyLootBoxSound = nullptr;
        engine::AudioClip* GetTokenSound = nullptr;
        engine::AudioClip* HitByPoisonSound = nullptr;
    };
    // The menus: a tab or switch flipped, a button pressed, a cup or currency icon arriving.
    struct MenuSounds {
        engine::AudioClip* TabSound = nullptr;
        engine::AudioClip* ButtonSound = nullptr;
        engine::AudioClip* CupHide = nullptr;
    };
    // --- asset values
    SwimSounds _swim;
    MenuSounds _menu;
    MatchSounds _match;
    WeaponSounds _weapons;
    RoyalBattleSounds _royalBattle;
    float _volume = 0;  // master factor of every 2D play
    engine::Template _audioSourceProviderPref;
    // The positional sources (template and first count are asset values), made under the
    // provider object at the first scene load; the pool grows when all are busy.
    TavrinPool<SoundPosSource> _posSources;
    // The firing loop of each bot that is firing, keyed by the bot's transform; a level unload
    // reports the entries still left.
    std::map<engine::Transform*, SoundPosSource*> BotShootingSources;

    ~SoundHolder() override;
    // Waits for the next scene load to make the provider object.
    void OnEnable() override;
    void OnDisable() override;

    // Starts the swim loop and hands its source to the caller, who stops it.
    engine::AudioSource* GetPlaySwimSound();
    void PlayDiveSound();
    void PlayEmergeSound();

    // The player's stream gun: unless its looping source plays already, a random stream clip
    // starts on a new one at the player shoot volume with pitch 0. Answers that volume.
    float PlayPlayerPistolSound();
    // Pitch value + 1 on the looping source; nothing when none plays.
    void SetPlayerShootPitch(float value);
    void SetPlayerShootVolume(float volume);
    // Stops and forgets the looping source.
    void StopPlayerShootingSound();
    engine::AudioSource* PlayerShootSource() const { return _playerShootSource; }
    // The player's gun loops: each starts only when no player loop is held, and is kept as it
    // (stopped by StopPlayerShootingSound). Minigun at the player shoot volume; the automatic
    // rifle at 0.5, the tommy gun at 0.5 with pitch 1.1.
    void PlayPlayerMiniGunSound();
    void PlayPlayerAutomaticRifleShootSound();
    void PlayPlayerTommyGunShootSound();
    // The shotgun's shot (also the big blobber's): volume 0.4, random pitch 1..1.1.
    void PlayPlayerShotGunShootSound();
    // A bot's shotgun shot at a world point, full volume, only when the point is in the level
    // camera's view.
    void PlayBotShotGunShootSound(engine::Vector3 position);
    // A bot's firing loop at its position, volume 0.4 (the tommy gun with pitch 1.1), kept in
    // BotShootingSources under the bot's transform until StopBotShootingSound.
    void PlayBotAutomaticRifleShootSound(engine::Transform* bot);
    void PlayBotTommyGunShootSound(engine::Transform* bot);
    void StopBotShootingSound(engine::Transform* bot);
    // The rocket's explosion: heard alike wherever it is (volume 0.4, random pitch 1..1.1).
    void PlayBazookaProjectileExplosionSound(engine::Vector3 point);
    // The bazooka's shot (also the grenade guns'), and its recharge done: volume 0.4, random
    // pitch 1..1.1.
    void PlayPlayerBazookaShootSound();
    void PlayPlayerBazookaReadySound();
    // The rocket in flight at a point; the rocket stops the source at its explosion.
    SoundPosSource* PlayBazookaProjectileFlySound(engine::Vector3 position);
    // The general positional play from the pool (attached to `parent` at its origin when
    // given); the volume is taken as it is. Null before the first scene load.
    SoundPosSource* PlaySoundAtPosition(engine::Vector3 position, engine::AudioClip* clip, float volume, float pitch,
                                        bool loop, engine::Transform* parent = nullptr);

    // The match's outcome, at full volume.
    void PlayVictirySound();
    void PlayLoseSound();

    void PlayDestroyLootBoxSound();  // volume 0.7
    void PlayGetTokenSound();        // volume 0.6
    void PlayHitByPoisonSound();     // volume 0.4
    void PlayTabSound();             // volume 0.4
    void PlayButtonSound();          // volume 0.4
    void PlayCupHide(float pitch);   // volume 0.15
    IAudioSourceProvider* Provider() const { return _provider; }

private:
    void CreateSources();
    // Null when the provider is not there yet (before the first scene load).
    engine::AudioSource* PlaySound(engine::AudioClip* clip, float volume, bool loop, float pitch);
    void PlayPlayerLoop(engine::AudioClip* clip, float volume, float pitch);
    void PlayBotLoop(engine::Transform* bot, float pitch);
    engine::AudioClip* RandomRifleClip() const;

    IAudioSourceProvider* _provider = nullptr;
    engine::AudioSource* _playerShootSource = nullptr;
    engine::Transform* _parent = nullptr;
    engine::EventToken _sceneLoaded = 0;
};

}  // namespace Tolvern
