/*
 * Builds the loot box and power token as templates, and wires the scene objects that react to
 * boxes breaking and characters coming and going. Registration stores builders that hold their
 * tuning values; running one returns an inactive root whose components already point at each
 * other. Break events then flow from the box observer to the handlers, and roster events from the
 * characters observer to the poison list. A separate function hangs a token counter over a
 * character.
 */
#include "scenes/RoyalBattleTemplates.h"

#include <memory>
#include <string>

#include "characters/Character.h"
#include "characters/CharacterTokenHandler.h"
#include "core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/scene/Handle.h"
#include "match/CharactersObserver.h"
#include "match/PoisonCharacters.h"
#include "match/RBBox.h"
#include "match/RBBoxExt.h"
#include "match/RBBoxObserver.h"
#include "match/RBBoxFlasher.h"
#include "match/RBBoxHealth.h"
#include "match/RBBoxHealthBar.h"
#include "match/RBBoxToken.h"
#include "match/RBBoxTokenRotator.h"
#include "match/RBBrokenBox.h"
#include "match/RBTokenDrop.h"
#include "match/RBTokenPicker.h"
#include "match/RBTokenTaget.h"
#include "match/RbTokenContainer.h"

namespace Tolvern::Scenes {

namespace {

using engine::GameObject;
using engine::ShaderPropertyType;
using engine::Vector3;

constexpr const char* kBoxShader = "Tolvern/RBBox";
constexpr const char* kBarShader = "Tolvern/RBBoxBar";
constexpr const char* kTokenShader = "Tolvern/RBToken";

// A name that is already registered wins and the given properties are dropped, so two callers
// using one name must agree on the list. It also lets the builders run many times without
// registering a shader twice.
engine::Shader* ShaderOf(const char* name, std::vector<engine::ShaderProperty> properties) {
    if (engine::Shader* s = engine::Shader::Find(name)) return s;
    engine::ShaderDesc d;
    d.name = name;
    d.properties = std::move(properties);
    return engine::Shader::Register(std::move(d));
}

// The box shader draws the fog too, from the zone's centre and radius.
engine::Shader* BoxShader() {
    return ShaderOf(kBoxShader, {{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}},
                                 {"_Flash", ShaderPropertyType::Float, {0, 0, 0, 0}},
                                 {"_FogRadius", ShaderPropertyType::Float, {300, 0, 0, 0}},
                                 {"_ForCentre", ShaderPropertyType::Vector, {0, 0, 0, 0}}});
}

// Unlike a world placement, the position is relative to the parent, so a template keeps its shape
// wherever its root is put. The parent may be null, as it is when AddRoyalBattleSceneParts gets no
// starter.
GameObject* Child(const char* name, engine::Transform* parent, Vector3 at) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    return go;
}

// Makes a new material on each call: the renderers built here can share a shader without sharing
// property values.
engine::MeshRenderer* Mesh(GameObject* go, engine::Shader* shader) {
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<engine::Material>(shader));
    return r;
}

// Neither starts on waking nor loops, so its owner has to play it. A particle emitted at the end
// of the 0.5 s run lives 0.5 s more, so a burst is over after about a second.
engine::ParticleSystem* OneShot(GameObject* go) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 0.5f;
    return ps;
}

GameObject* BuildBox(const RBBoxValues& v) {
    auto* root = GameObject::Create("RBBox");
    // Inactive before the first component is added, so that none wakes while its references and
    // values are still unset. Whoever instantiates the box activates it.
    root->SetActive(false);
    root->SetLayer(Layers::LootBoxLayer());
    auto* hit = root->AddComponent<engine::BoxCollider>();
    hit->center({0, 0.5f, 0});

    auto* full = Child("Full", root->transform(), {0, 0, 0});
    auto* fullRenderer = Mesh(full, BoxShader());
    auto* shine = Child("Shine", root->transform(), {0, 0.5f, 0});
    shine->AddComponent<engine::ParticleSystem>();
    auto* boom = OneShot(Child("Boom", root->transform(), {0, 0.5f, 0}));

    auto* barGo = Child("HealthBar", root->transform(), {0, 1.6f, 0});
    auto* bar = barGo->AddComponent<RBBoxHealthBar>();
    bar->_transform = barGo->transform();
    bar->_meshRenderer = Mesh(barGo, ShaderOf(kBarShader, {{"_FillAmount", ShaderPropertyType::Float, {1, 0, 0, 0}}}));
    auto* health = root->AddComponent<RBBoxHealth>();
    health->_healthBar = bar;
    health->_healthAmount = v.health;

    auto* flasher = root->AddComponent<RBBoxFlasher>();
    flasher->_boxRenderer = fullRenderer;
    flasher->_boxTransform = full->transform();
    flasher->_flashScale = Vector3::one * v.flashScale;
    flasher->_flashPhase = v.flashPhase;

    // The broken look: parts stacked in the box's volume, blown from its middle.
    auto* brokenGo = Child("Broken", root->transform(), {0, 0.5f, 0});
    // The parts carry rigidbodies; while their parent is inactive they stay stacked instead of
    // falling about inside the intact box.
    brokenGo->SetActive(false);
    auto* broken = brokenGo->AddComponent<RBBrokenBox>();
    broken->_partLIfeTime = v.partLifeTime;
    broken->_partLifeTimeRange = v.partLifeTimeRange;
    for (int i = 0; i < v.parts; ++i) {
        // The low three bits of i pick a corner: bit 0 gives x, bit 1 y, bit 2 z. Part 5 has bits
        // 1, 0, 1 and sits at (0.25, -0.25, 0.25). There are eight corners, so the default 6 parts
        // each get their own, while a ninth part (i = 8) would start inside part 0.
        const float x = (i % 2) ? 0.25f : -0.25f;
        const float y = (i / 2 % 2) ? 0.25f : -0.25f;
        const float z = (i / 4 % 2) ? 0.25f : -0.25f;
        auto* partGo = Child(("Part" + std::to_string(i)).c_str(), brokenGo->transform(), {x, y, z});
        Mesh(partGo, BoxShader());
        partGo->AddComponent<engine::Rigidbody>();
        // Neighbouring centres are 0.5 apart, so a 0.45 collider leaves a gap of 0.05. Touching or
        // overlapping colliders would push the parts away from each other as soon as they wake.
        partGo->AddComponent<engine::BoxCollider>()->size(Vector3::one * 0.45f);
        auto* part = partGo->AddComponent<RBBrokenBoxPart>();
        part->_scaleDuration = v.partShrinkTime;
        broken->_parts.push_back(part);
    }

    auto* startDrop = Child("StartDropPoint", root->transform(), {0, 1, 0});
    auto* dropGo = Child("DropPoint", root->transform(), {0, 0, 0});
    auto* drop = dropGo->AddComponent<TokenDropPoint>();
    drop->_radius = v.dropRadius;
    drop->_dropHeight = v.dropHeight;
    // The drop point and the box share this one start transform, so moving it moves the origin for
    // both.
    drop->_startPoint = startDrop->transform();

    // Added after the other parts because it takes pointers to them: both looks, the flasher, the
    // health, the effects and the drop point.
    auto* box = root->AddComponent<RBBox>();
    box->_startDropPoint = startDrop->transform();
    box->_rBBoxFlasher = flasher;
    box->_rBBoxHealth = health;
    box->_rBBrokenBox = broken;
    box->_shineVFX = shine;
    box->_fullBox = full;
    box->_brokenBox = brokenGo;
    box->_boom = boom;
    box->_dropPoints = {drop};
    return root;
}

// Nests three transforms so that the motions do not overwrite each other: the rotator gets the
// pivot, while the drop and the picker get the root and the mesh. The search measures from the
// root. As with the box, the root stays inactive until its user has placed it.
GameObject* BuildToken(const RBTokenValues& v, SoundHolder* sounds) {
    auto* root = GameObject::Create("RBToken");
    root->SetActive(false);
    auto* pivot = Child("Pivot", root->transform(), {0, 0.5f, 0});
    auto* mesh = Child("Mesh", pivot->transform(), {0, 0, 0});
    Mesh(mesh, ShaderOf(kTokenShader, {{"_Color", ShaderPropertyType::Color, {1, 0.85f, 0.2f, 1}}}));

    auto* drop = root->AddComponent<RBTokenDrop>();
    drop->_transform = root->transform();
    drop->_tokenMeshTransform = mesh->transform();
    drop->_dropDuration = v.dropDuration;
    drop->_scaleSpeed = v.scaleSpeed;
    drop->_springAmount = v.springAmount;
    auto* picker = root->AddComponent<RBTokenPicker>();
    picker->_tokenTransform = root->transform();
    picker->_tokenMeshTransform = mesh->transform();
    picker->_pickDuration = v.pickDuration;
    picker->_maxDistance = v.maxDistance;
    auto* search = root->AddComponent<RBTokenTaget>();
    search->_sounds = sounds;
    search->_tokenTransform = root->transform();
    search->_distanceToDetect = v.distanceToDetect;
    auto* rotator = root->AddComponent<RBBoxTokenRotator>();
    rotator->_transform = pivot->transform();
    rotator->_rotateSpeed = v.rotateSpeed;

    auto* token = root->AddComponent<RBBoxToken>();
    token->_transform = root->transform();
    token->_rBTokenDrop = drop;
    token->_rBTokenPicker = picker;
    token->_rBTokenTaget = search;
    return root;
}

}  // namespace

// The value structs are captured by copy, so the caller's may go out of scope. The sound bank is
// captured as a plain pointer and has to outlive the registered token builder; null is accepted.
void RegisterRoyalBattleTemplates(const RBBoxValues& box, const RBTokenValues& token, SoundHolder* sounds) {
    engine::Templates::Register(kRBBoxTemplate, [box] { return BuildBox(box); });
    engine::Templates::Register(kRBTokenTemplate, [token, sounds] { return BuildToken(token, sounds); });
}

RoyalBattleSceneParts AddRoyalBattleSceneParts(GameObject* starter, CharactersObserver* characters,
                                               BattleRoyalOffMode* mode, SoundHolder* sounds) {
    RoyalBattleSceneParts parts;
    auto* observerGo = GameObject::Create("RBBoxObserver");
    // Held inactive until the handlers are filled in and bound, so the observer starts listening
    // with its event already connected.
    observerGo->SetActive(false);
    parts.boxObserver = observerGo->AddComponent<RBBoxObserver>();
    parts.boxHandlers = observerGo->AddComponent<RBBoxExt>();
    parts.boxHandlers->_sounds = sounds;
    parts.boxHandlers->_mode = mode;
    RBBoxExt* handlers = parts.boxHandlers;
    const engine::Handle<RBBoxExt> handlersAlive(handlers);
    // Every broken box is passed to both handlers, whoever broke it; the choice of what counts is
    // made inside them. With three boxes broken by player, bot and player, the mode's count ends
    // at 2.
    parts.boxObserver->_onBoxDestroyed.AddPersistent(handlersAlive, [handlers](RBBox* box) {
        handlers->TryPlayDestroyLootBoxSound(box);
        handlers->TryCountDestroyedByPlayer(box);
    });
    observerGo->SetActive(true);

    auto* poisonGo = Child("PoisonCharacters", starter ? starter->transform() : nullptr, {0, 0, 0});
    parts.poisonCharacters = poisonGo->AddComponent<PoisonCharacters>();
    parts.poisonCharacters->_sounds = sounds;
    if (characters) {
        PoisonCharacters* poison = parts.poisonCharacters;
        const engine::Handle<PoisonCharacters> poisonAlive(poison);
        characters->_onCharacterCreated.AddPersistent(poisonAlive, [poison](ICharacter* c) {
            // Tests the object's activity and not the component's enabled flag, because characters
            // are created before play begins, when the damage may still be disabled. Requiring it
            // to be enabled would leave those characters off the list. With the starter inactive,
            // another mode's characters are ignored.
            if (poison->gameObject()->activeInHierarchy()) poison->AddCharacter(c);
        });
        // Removal has no such gate: a leaving character is passed on whether or not the starter is
        // active.
        characters->_onCharacterRemoved.AddPersistent(poisonAlive, [poison](ICharacter* c) {
            poison->RemoveCharacter(c);
        });
    }
    return parts;
}

// Puts the counter 2.6 above the character's root, with the text hidden and the sparkle waiting to
// be played. A null character still gets the objects, but nothing is linked to them.
void AddTokenCounter(GameObject* characterRoot, Character* character) {
    auto* tokens = Child("Tokens", characterRoot->transform(), {0, 2.6f, 0});
    auto* handler = tokens->AddComponent<CharacterTokenHandler>();
    auto* text = Child("Count", tokens->transform(), {0, 0, 0});
    text->SetActive(false);
    handler->_tokenText = text->AddComponent<engine::Text>();
    handler->_addTokenParticle = OneShot(Child("Sparkle", tokens->transform(), {0, 0, 0}));
    if (character) character->Tokens = handler;
}

}  // namespace Tolvern::Scenes
