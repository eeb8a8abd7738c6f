#include "scenes/CharacterTemplate.h"

#include "scenes/RoyalBattleTemplates.h"

#include <memory>
#include <string>

#include "characters/Character.h"
#include "characters/CharacterFlasher.h"
#include "characters/CharacterHealt.h"
#include "characters/CharacterIK.h"
#include "characters/CharacterPoisonHandler.h"
#include "characters/CharacterRenderer.h"
#include "characters/CharacterSkin.h"
#include "characters/CharacterSkinContainer.h"
#include "characters/CharacterTransform.h"
#include "characters/HitSounds.h"
#include "characters/InfoBar.h"
#include "characters/RotateDefalult.h"
#include "characters/WobbleHead.h"
#include "economy/ShopItem.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "core/Layers.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace Tolvern::Scenes {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Transform;
using engine::Vector3;

engine::Shader* CharacterShader() {
    if (engine::Shader* s = engine::Shader::Find(kCharacterShader)) return s;
    using engine::ShaderPropertyType;
    engine::ShaderDesc d;
    d.name = kCharacterShader;
    d.properties = {{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}},
                    {"_UpColor", ShaderPropertyType::Color, {1, 1, 1, 1}},
                    {"_EdgrColor", ShaderPropertyType::Color, {1, 1, 1, 1}},
                    {"_GlowColor", ShaderPropertyType::Color, {0, 0, 0, 1}},
                    {"_GlowPower", ShaderPropertyType::Float, {1, 0, 0, 0}},
                    {"_OutlineScale", ShaderPropertyType::Float, {0, 0, 0, 0}},
                    {"_OutlineScale2", ShaderPropertyType::Float, {0, 0, 0, 0}},
                    {"_Flash", ShaderPropertyType::Float, {0, 0, 0, 0}}};
    return engine::Shader::Register(std::move(d));
}

engine::Shader* InfoBarShader() {
    if (engine::Shader* s = engine::Shader::Find(kInfoBarShader)) return s;
    using engine::ShaderPropertyType;
    engine::ShaderDesc d;
    d.name = kInfoBarShader;
    d.properties = {{"_FlagTex", ShaderPropertyType::Texture, {}},
                    {"_FillColor", ShaderPropertyType::Color, {1, 1, 1, 1}},
                    {"_FillAmount", ShaderPropertyType::Float, {1, 0, 0, 0}}};
    return engine::Shader::Register(std::move(d));
}

GameObject* Child(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go;
}

std::shared_ptr<Material> NewMaterial(engine::Shader* shader, const std::string& name) {
    auto m = std::make_shared<Material>(shader);
    m->name = name;
    return m;
}

template <class R>
R* RendererOn(GameObject* go, engine::Shader* shader, int materials) {
    auto* r = go->AddComponent<R>();
    std::vector<std::shared_ptr<Material>> all;
    for (int i = 0; i < materials; ++i) all.push_back(NewMaterial(shader, go->name() + (i ? std::to_string(i) : "")));
    r->SetSharedMaterials(std::move(all));
    return r;
}

}  // namespace

CharacterTemplateParts BuildCharacterParts(GameObject* root, Character* character,
                                           const CharacterTemplateOptions& options) {
    CharacterTemplateParts p;
    p.root = root;
    // The body (its controller capsule) is on the character layer, as its hit collider is: a
    // stream leaving the gun inside it is not stopped by it as by a wall, and character triggers
    // see it.
    root->SetLayer(Layers::CharacterLayer());
    engine::Shader* shader = CharacterShader();
    Transform* rt = root->transform();

    p.characterTransform = root->AddComponent<CharacterTransform>();
    p.health = root->AddComponent<CharacterHealt>();
    p.skin = root->AddComponent<CharacterSkin>();
    p.renderer = root->AddComponent<CharacterRenderer>();
    p.flasher = root->AddComponent<CharacterFlasher>();
    p.hitSounds = root->AddComponent<HitSounds>();

    // Model and skeleton: the animator restores the bones below "Armature" every frame; the
    // skins and the liquid sit beside it, so effects that move them are not undone.
    GameObject* model = Child(rt, "Model");
    p.model = model->transform();
    GameObject* armature = Child(p.model, "Armature");
    GameObject* hips = Child(armature->transform(), "Hips");
    GameObject* spine = Child(hips->transform(), "Spine");
    spine->transform()->SetLocalPosition(Vector3(0, 0.4f, 0));
    p.spine = spine->transform();
    Child(p.spine, "LeftHand")->transform()->SetLocalPosition(Vector3(-0.3f, 0.2f, 0.2f));
    Child(p.spine, "RightHand")->transform()->SetLocalPosition(Vector3(0.3f, 0.2f, 0.2f));
    p.animator = model->AddComponent<engine::Animator>();
    p.animator->boneRoot = armature->transform();
    p.animator->AddParameter("X", engine::AnimatorControllerParameterType::Float);
    p.animator->AddParameter("Y", engine::AnimatorControllerParameterType::Float);
    p.ik = model->AddComponent<CharacterIK>();
    p.ik->_animator = p.animator;
    p.ik->_spineTransform = p.spine;

    p.renderer->_bodyRenderer = RendererOn<engine::SkinnedMeshRenderer>(Child(p.model, "Body"), shader, 1);
    p.renderer->_bagRenderer = RendererOn<engine::SkinnedMeshRenderer>(Child(p.model, "Bag"), shader, 1);
    p.renderer->_liquidRenderer = RendererOn<engine::MeshRenderer>(Child(p.model, "Liquid"), shader, 1);

    // Skins: one object per head and body item of the database. The default head is the bare
    // "Head" (head and glass materials), never hidden.
    p.container = model->AddComponent<CharacterSkinContainer>();
    GameObject* skins = Child(p.model, "Skins");
    for (const auto& [id, item] : ShopItem::DB()) {
        auto* head = dynamic_cast<HeadShopItem*>(item);
        auto* body = dynamic_cast<BodyShopItem*>(item);
        if (!head && !body) continue;
        const bool bare = head && head == ShopItem::DefaultHead;
        GameObject* go = Child(skins->transform(), bare ? std::string("Head") : item->name);
        auto* r = RendererOn<engine::SkinnedMeshRenderer>(go, shader, bare ? 2 : 1);
        if (bare) {
            p.renderer->_headRenderer = r;
            go->AddComponent<WobbleHead>();
        } else {
            go->SetActive(false);
        }
        p.container->Skins.push_back(SkinObject{item, item->GetID(), go});
    }
    if (!p.renderer->_headRenderer)  // a catalogue without a default head still has a head
        p.renderer->_headRenderer = RendererOn<engine::SkinnedMeshRenderer>(Child(p.model, "Head"), shader, 2);
    p.skin->_skinContainer = p.container;

    p.flasher->_characterRenderer = p.renderer;
    p.flasher->_characterTransform = p.model;
    p.flasher->_flashScale = Vector3(1.15f, 0.85f, 1.15f);
    p.flasher->_flashPhase = 0.5f;
    p.hitSounds->_character = character;

    // Overhead bar, kept upright.
    engine::Shader* barShader = InfoBarShader();
    GameObject* bar = Child(rt, "InfoBar");
    bar->transform()->SetLocalPosition(Vector3(0, 2.2f, 0));
    p.infoBar = bar->AddComponent<InfoBar>();
    p.infoBar->_barRenderer = RendererOn<engine::MeshRenderer>(Child(bar->transform(), "Bar"), barShader, 1);
    p.infoBar->_rechargeRenderer = RendererOn<engine::MeshRenderer>(Child(bar->transform(), "Recharge"), barShader, 1);
    p.infoBar->_rechargeRenderer->enabled = false;
    GameObject* nameAndFlag = Child(bar->transform(), "NameAndFlag");
    p.infoBar->_nameAndFlagTransform = nameAndFlag->transform();
    p.infoBar->_flagRenderer = RendererOn<engine::MeshRenderer>(Child(nameAndFlag->transform(), "Flag"), barShader, 1);
    p.infoBar->_playerName = Child(nameAndFlag->transform(), "Name")->AddComponent<engine::Text>();
    p.infoBar->_healthText = Child(bar->transform(), "Health")->AddComponent<engine::Text>();
    GameObject* mvp = Child(bar->transform(), "MVP");
    mvp->SetActive(false);
    p.infoBar->_mvp = mvp;
    p.health->_healthBar = p.infoBar;

    // Poison effects.
    GameObject* poison = Child(rt, "Poison");
    p.poison = poison->AddComponent<CharacterPoisonHandler>();
    auto* poisonFx = Child(poison->transform(), "PoisonParticle")->AddComponent<engine::ParticleSystem>();
    auto* hitFx = Child(poison->transform(), "HitParticle")->AddComponent<engine::ParticleSystem>();
    poisonFx->main.playOnAwake = false;
    hitFx->main.playOnAwake = false;
    p.poison->_poisonParticle = poisonFx;
    p.poison->_hitParticle = hitFx;
    AddTokenCounter(root, character);

    // Hit collider on its layer: the component cache keys the character by this object.
    GameObject* hit = Child(rt, "HitCollider");
    int layer = engine::LayerMask::NameToLayer("CharacterHitCollider");
    if (layer >= 0) hit->SetLayer(layer);
    // It covers the standing body from the feet to just below the top of the head (the body's
    // capsule: centre 2.16 above the feet, 4.66 tall), so a level shot from a held gun at any
    // range meets it; from above, the body is met first. Its radius keeps a held gun's barrel
    // outside it, so aims and shots leave the gun in the open.
    auto* capsule = hit->AddComponent<engine::CapsuleCollider>();
    capsule->isTrigger(true);
    capsule->center(Vector3(0, 2.16f, 0));
    capsule->height(4.5f);
    capsule->radius(0.5f);
    hit->AddComponent<CharacterHitCollider>();

    if (character) {
        character->HitCollider = capsule;
        character->_characterFlasher = p.flasher;
        character->_characterRenderer = p.renderer;
        character->_infoBar = p.infoBar;
        character->_characterIK = p.ik;
        if (options.addHolster)
            if (engine::Object* holster = options.addHolster(root)) character->_gunHolster.SetSerialized(holster);

        // Scene bindings.
        engine::Handle<CharacterFlasher> flasher(p.flasher);
        const bool vibrate = options.vibrateOnHit;
        character->_onCharacterTakeDamage.AddPersistent(flasher, [flasher, vibrate](float) {
            flasher->Flash(vibrate);
        });
        engine::Handle<HitSounds> sounds(p.hitSounds);
        character->_onCharacterTakeDamage.AddPersistent(sounds, [sounds](float d) { sounds->HitSound(d); });
        engine::Handle<InfoBar> infoBar(p.infoBar);
        character->_onTeamSet.AddPersistent(infoBar, [infoBar](Team t) { infoBar->SetTeam(t); });
    }
    return p;
}

}  // namespace Tolvern::Scenes
