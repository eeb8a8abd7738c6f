/*
 * Turns a JSON sound asset into a filled SoundHolder and owns the clips that the holder refers to
 * by raw pointer. The constructor parses the text and hands each value to Reader, which reports a
 * bad entry and lets the rest of the asset load. Enable must come after it, because it copies the
 * source count and the positional settings into the two source templates before it enables the
 * holder. MakeForThisStart runs these steps in order and publishes the result through the static
 * _current, which Current() reads and both the destructor and the engine reset clear.
 */
#include "scenes/SoundBank.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "ui/sound/AudioSourceProvider.h"
#include "ui/sound/SoundController.h"
#include "ui/sound/SoundHolder.h"
#include "ui/sound/SoundPosSource.h"

namespace Tolvern::Scenes {

namespace {

using Json = nlohmann::json;
using Clip = engine::AudioClip*;
using Clips = std::vector<engine::AudioClip*>;

// Ties a JSON key to a SoundHolder member through a pointer to member, so one loop can fill every
// single-clip field.
struct ClipField {
    const char* name;
    Clip SoundHolder::*clip;
};
struct ClipsField {
    const char* name;
    Clips SoundHolder::*clips;
};

// Keys under "clips" must match these names exactly, case included. A holder field without a row
// here cannot be filled from that section: its key is refused as unknown.
constexpr ClipField kClips[] = {
    {"TowerExplosionSound", &SoundHolder::TowerExplosionSound},
    {"TowerHitSound", &SoundHolder::TowerHitSound},
    {"TurretActivationSound", &SoundHolder::TurretActivationSound},
    {"TurretShootSound", &SoundHolder::TurretShootSound},
    {"PlayerHitSound", &SoundHolder::PlayerHitSound},
    {"PlayerKillSound", &SoundHolder::PlayerKillSound},
    {"EnemyHitSound", &SoundHolder::EnemyHitSound},
    {"EnemyKillSound", &SoundHolder::EnemyKillSound},
    {"VictorySound", &SoundHolder::VictorySound},
    {"LoseSound", &SoundHolder::LoseSound},
    {"TabSound", &SoundHolder::TabSound},
    {"SlotSound", &SoundHolder::SlotSound},
    {"PurchaseSound", &SoundHolder::PurchaseSound},
    {"ButtonSound", &SoundHolder::ButtonSound},
    {"LootboxSampleClip", &SoundHolder::LootboxSampleClip},
    {"CardOpening", &SoundHolder::CardOpening},
    {"CardClick", &SoundHolder::CardClick},
    {"RouletteSpining", &SoundHolder::RouletteSpining},
    {"RouletteArrowTrigger", &SoundHolder::RouletteArrowTrigger},
    {"CupShow", &SoundHolder::CupShow},
    {"CupFly", &SoundHolder::CupFly},
    {"CupHide", &SoundHolder::CupHide},
    {"CardShow", &SoundHolder::CardShow},
    {"BazookaShootSound", &SoundHolder::BazookaShootSound},
    {"BazookaReadySound", &SoundHolder::BazookaReadySound},
    {"BazookaFlySound", &SoundHolder::BazookaFlySound},
    {"ProjectileExplosionSound", &SoundHolder::ProjectileExplosionSound},
    {"SniperShootSound", &SoundHolder::SniperShootSound},
    {"SniperReadySound", &SoundHolder::SniperReadySound},
    {"MiniGunShootSound", &SoundHolder::MiniGunShootSound},
    {"PistolShootSound", &SoundHolder::PistolShootSound},
    {"BloblobberShootSound", &SoundHolder::BloblobberShootSound},
    {"BloblobberHitSound", &SoundHolder::BloblobberHitSound},
    {"BloblobberExplosionSound", &SoundHolder::BloblobberExplosionSound},
    {"ShotGunShootSound", &SoundHolder::ShotGunShootSound},
    {"OpponentConnectSound", &SoundHolder::OpponentConnectSound},
};
// The value's shape follows the table, not the name: AutomaticRifleShootSound reads as singular
// but expects a list.
constexpr ClipsField kClipArrays[] = {
    {"TurretShootSounds", &SoundHolder::TurretShootSounds},
    {"HitEnemySounds", &SoundHolder::HitEnemySounds},
    {"KillEnemySounds", &SoundHolder::KillEnemySounds},
    {"PistolShootingSounds", &SoundHolder::PistolShootingSounds},
    {"AutomaticRifleShootSound", &SoundHolder::AutomaticRifleShootSound},
};

// Checks and converts JSON values for one constructor run. It keeps a reference to the bank's clip
// list, so it must not outlive the bank.
class Reader {
public:
    Reader(std::string source, std::vector<std::unique_ptr<engine::AudioClip>>& clips)
        : _source(std::move(source)), _clips(clips) {}

    // `where` is the path of the entry inside the asset, so a bad second hit sound is logged as
    // "Sound bank test: clips.HitEnemySounds[1] ..." when the source is "test".
    void Error(const std::string& where, const std::string& what) const {
        engine::Debug::LogError("Sound bank " + _source + ": " + where + " " + what);
    }
    // A clip entry: {"name": text, "length": seconds above 0}; null when refused.
    Clip ReadClip(const Json& entry, const std::string& where) {
        // The order of the tests matters: each key is known to exist and to have the right type
        // before its value is read. A length of 0.1 passes, 0 is refused.
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty() || !entry.contains("length") || !entry["length"].is_number() ||
            entry["length"].get<double>() <= 0) {
            Error(where, "is not a clip with a name and a length above 0; left empty");
            return nullptr;
        }
        // The list owns each clip through its own unique_ptr, so the raw pointers already given to
        // the holder stay valid when the list grows.
        _clips.push_back(std::make_unique<engine::AudioClip>(entry["name"].get<std::string>(),
                                                             entry["length"].get<float>()));
        return _clips.back().get();
    }
    Clips ReadClips(const Json& entry, const std::string& where) {
        Clips out;
        if (!entry.is_array()) {
            Error(where, "is not a list of clips; left empty");
            return out;
        }
        // Refused entries are dropped and not kept as null, so the result can be shorter than the
        // list. For one good clip followed by the number 3, it holds one clip, and the error names
        // index 1, the position in the file.
        for (size_t i = 0; i < entry.size(); ++i)
            if (Clip c = ReadClip(entry[i], where + "[" + std::to_string(i) + "]")) out.push_back(c);
        return out;
    }
    // A missing key gives the fallback silently, while a value of the wrong type gives it with an
    // error.
    float Number(const Json& object, const char* key, float fallback, const std::string& where) const {
        if (!object.contains(key)) return fallback;
        if (!object[key].is_number()) {
            Error(where + "." + key, "is not a number; the default is kept");
            return fallback;
        }
        return object[key].get<float>();
    }

private:
    std::string _source;
    std::vector<std::unique_ptr<engine::AudioClip>>& _clips;
};

}  // namespace

SoundBank::SoundBank(const std::string& text, const std::string& source) : _holder(std::make_unique<SoundHolder>()) {
    // The templates and the count are set before parsing, so a bank whose text is refused still
    // has them.
    _holder->_audioSourceProviderPref = engine::Template(kProviderTemplate);
    _holder->_posSources._prefab = engine::Template(kPosSourceTemplate);
    _holder->_posSources._count = 16;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches together with valid JSON that is not an object.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Debug::LogError("Sound bank " + source + ": not a JSON object; the bank is silent");
        return;
    }
    Reader r(source, _clips);
    SoundHolder& h = *_holder;
    // The file's own keys drive the loop, so a section that is absent leaves its fields at their
    // initial values. A section such as "clips" that is not an object matches no branch and is
    // refused at the end.
    for (auto& [key, value] : root.items()) {
        if (key == "volume") {
            h._volume = r.Number(root, "volume", 0, "");
        } else if (key == "playerShootVolume") {
            h._playerShootVolume = r.Number(root, "playerShootVolume", 0.4f, "");
        } else if (key == "clips" && value.is_object()) {
            for (auto& [name, entry] : value.items()) {
                bool known = false;
                for (const ClipField& f : kClips)
                    if (name == f.name) {
                        h.*f.clip = r.ReadClip(entry, "clips." + name);
                        known = true;
                    }
                for (const ClipsField& f : kClipArrays)
                    if (name == f.name) {
                        h.*f.clips = r.ReadClips(entry, "clips." + name);
                        known = true;
                    }
                if (!known) r.Error("clips." + name, "is not a clip of the bank; skipped");
            }
        } else if (key == "swim" && value.is_object()) {
            // An absent clip is skipped without an error; one that is present but malformed is
            // logged and set to null.
            if (value.contains("DiveSound")) h._swim.DiveSound = r.ReadClip(value["DiveSound"], "swim.DiveSound");
            if (value.contains("SwimSound")) h._swim.SwimSound = r.ReadClip(value["SwimSound"], "swim.SwimSound");
            if (value.contains("EmergeSound")) h._swim.EmergeSound = r.ReadClip(value["EmergeSound"], "swim.EmergeSound");
            h._swim.PlayerSwimVolume = r.Number(value, "PlayerSwimVolume", 0.6f, "swim");
            h._swim.PlayerDiveVolume = r.Number(value, "PlayerDiveVolume", 0.6f, "swim");
            h._swim.PlayerEmergeVolume = r.Number(value, "PlayerEmergeVolume", 0.6f, "swim");
        } else if (key == "battleRoyale" && value.is_object()) {
            auto& br = h._battleRoyale;
            if (value.contains("DestroyLootBoxSound"))
                br.DestroyLootBoxSound = r.ReadClip(value["DestroyLootBoxSound"], "battleRoyale.DestroyLootBoxSound");
            if (value.contains("GetTokenSound"))
                br.GetTokenSound = r.ReadClip(value["GetTokenSound"], "battleRoyale.GetTokenSound");
            if (value.contains("HitByPoisonSound"))
                br.HitByPoisonSound = r.ReadClip(value["HitByPoisonSound"], "battleRoyale.HitByPoisonSound");
        } else if (key == "provider" && value.is_object()) {
            // The cast drops any fraction, so 4.9 gives 4 sources.
            _providerSources = static_cast<int>(r.Number(value, "sources", 4, "provider"));
        } else if (key == "positional" && value.is_object()) {
            h._posSources._count = static_cast<int>(r.Number(value, "count", 16, "positional"));
            _spatialBlend = r.Number(value, "spatialBlend", 1, "positional");
            _minDistance = r.Number(value, "minDistance", 1, "positional");
            _maxDistance = r.Number(value, "maxDistance", 500, "positional");
            const std::string rolloff = value.value("rolloff", std::string("Logarithmic"));
            // Any text other than "Linear" selects 0. Enable casts this number to
            // AudioRolloffMode, so 0 and 1 must keep matching that enum.
            _rolloff = rolloff == "Linear" ? 1 : 0;
        } else {
            r.Error(key, "is not a field of the sound bank; skipped");
        }
    }
}

SoundBank::~SoundBank() {
    // Another bank may have become current by now, and its pointer must survive this one's
    // destruction.
    if (_current == this) _current = nullptr;
}

void SoundBank::Enable() {
    // The builders capture copies, not the bank, so they can run without reaching back into it.
    const int sources = _providerSources;
    engine::Templates::Register(kProviderTemplate, [sources] {
        auto* go = engine::GameObject::Create("AudioSourceProvider");
        // The object stays inactive until its sources and the provider are all attached and
        // playOnAwake is off.
        go->SetActive(false);
        for (int i = 0; i < sources; ++i) go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        go->AddComponent<AudioSourceProvider>();
        go->SetActive(true);
        return go;
    });
    const float blend = _spatialBlend, minDistance = _minDistance, maxDistance = _maxDistance;
    const auto rolloff = static_cast<engine::AudioRolloffMode>(_rolloff);
    engine::Templates::Register(kPosSourceTemplate, [blend, minDistance, maxDistance, rolloff] {
        auto* go = engine::GameObject::Create("SoundPosSource");
        go->SetActive(false);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->spatialBlend = blend;
        source->minDistance = minDistance;
        source->maxDistance = maxDistance;
        source->rolloffMode = rolloff;
        go->AddComponent<SoundPosSource>();
        go->SetActive(true);
        return go;
    });
    // Comes last, so both templates are registered by the time the holder is enabled.
    _holder->OnEnable();
}

void SoundBank::RegisterStatics() {
    // Clears only the pointer; the bank itself belongs to the game state.
    engine::GameState::AddReset([] { _current = nullptr; });
    engine::GameState::AddReset(&SoundController::ResetStatics);
}

void SoundBank::RegisterContent() {
    engine::GameState::AddStartup([] { MakeForThisStart(); });
}

// A file that cannot be read does not stop the start: the text stays empty, the constructor
// refuses it with a second error, and a silent bank is still made and enabled.
SoundBank* SoundBank::MakeForThisStart() {
    std::string text;
    try {
        text = engine::Resources::ReadAllText(kFile);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Sound bank not read: ") + e.what());
    }
    _current = engine::GameState::Own(std::make_unique<SoundBank>(text, kFile));
    _current->Enable();
    return _current;
}

// Callers get a borrowed pointer, null while no bank is current, and must not keep it beyond this
// start of the game.
SoundHolder* SoundBank::Current() {
    return _current ? _current->_holder.get() : nullptr;
}

}  // namespace Tolvern::Scenes
