#pragma once
// The parts every character template shares (player and bots): model and skeleton with the
// animator, renderer and team colours, flasher, arm and spine IK, skins with a container that
// holds every head and body item of the item database (the defaults and the bare "Head"
// included), the overhead info bar, hit sounds, poison particles and the hit collider, and the
// scene bindings between them. The player and bot templates add their own class and parts.
#include <functional>

namespace engine {
class Animator;
class GameObject;
class Object;
class ParticleSystem;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace Tolvern {
class Character;
class CharacterFlasher;
class CharacterHealt;
class CharacterIK;
class CharacterPoisonHandler;
class CharacterRenderer;
class CharacterSkin;
class CharacterSkinContainer;
class CharacterTransform;
class HitSounds;
class InfoBar;
}  // namespace Tolvern

namespace Tolvern::Scenes {

struct CharacterTemplateOptions {
    // Bots vibrate the phone when the player hits them; the player's own flash does not.
    bool vibrateOnHit = false;
    // Adds the gun holster under the character and returns the object behind it (null: none).
    std::function<engine::Object*(engine::GameObject* root)> addHolster;
};

struct CharacterTemplateParts {
    engine::GameObject* root = nullptr;
    engine::Transform* model = nullptr;
    engine::Transform* spine = nullptr;
    engine::Animator* animator = nullptr;
    CharacterTransform* characterTransform = nullptr;
    CharacterHealt* health = nullptr;
    CharacterRenderer* renderer = nullptr;
    CharacterFlasher* flasher = nullptr;
    CharacterIK* ik = nullptr;
    CharacterSkin* skin = nullptr;
    CharacterSkinContainer* container = nullptr;
    InfoBar* infoBar = nullptr;
    HitSounds* hitSounds = nullptr;
    CharacterPoisonHandler* poison = nullptr;
};

// Builds the shared parts on `root` (which already carries `character`) and wires them. Call
// it inside a template builder, so every part exists before the first Awake.
CharacterTemplateParts BuildCharacterParts(engine::GameObject* root, Character* character,
                                           const CharacterTemplateOptions& options = {});

// Shader names the character materials use; registered on first build when missing.
inline constexpr const char* kCharacterShader = "Tolvern/Character";
inline constexpr const char* kInfoBarShader = "Tolvern/InfoBar";

}  // namespace Tolvern::Scenes
