/*
 * Fills a royal battle level's root with what its document describes: the token container, the
 * poison zone and the loot boxes. Tokens and boxes come from registered templates, so those are
 * made sure of before anything asks for them. The zone and the boxes take the document's values
 * while inactive and are switched on afterwards. The component that ties level, tokens and zone
 * together comes last, when its pointers exist.
 */
#include "scenes/RoyalBattleLevelParts.h"

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "match/PoisonController.h"
#include "match/PoisonRender.h"
#include "match/RBBox.h"
#include "match/RBBoxHealth.h"
#include "match/RbTokenContainer.h"
#include "match/RoyalBattleLevel.h"
#include "match/RoyalBattleLevelComponents.h"
#include "scenes/LevelDocument.h"
#include "scenes/RoyalBattleTemplates.h"

namespace Tolvern::Scenes {

namespace {

using engine::GameObject;

// Takes a world position, set after parenting so that the parent's own place is not added to it.
// The zone relies on this: PoisonZone and its child Centre are both given rb.zoneCentre and end on
// one spot, where a local position would count the offset twice.
GameObject* Under(engine::Transform* parent, const std::string& name, engine::Vector3 position) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(parent);
    go->transform()->SetPosition(position);
    return go;
}

}  // namespace

void BuildRoyalBattleParts(const LevelDocument& d, GameObject* root, RoyalBattleLevel* level) {
    // The section is dereferenced unchecked, so the document must have one.
    const LevelDocument::RoyalBattle& rb = *d.royalBattle;
    engine::Transform* parent = root->transform();
    level->_charactersCount = rb.charactersCount;
    // The main scene registers the templates with its sound bank; a level built without it
    // (a test, a tool) gets silent ones.
    if (!engine::Templates::Has(kRBBoxTemplate) || !engine::Templates::Has(kRBTokenTemplate))
        RegisterRoyalBattleTemplates();

    auto* tokens = Under(parent, "Tokens", {})->AddComponent<RbTokenContainer>();
    tokens->_tokenPool._prefab = engine::Template(kRBTokenTemplate);
    tokens->_tokenPool._count = rb.tokenPreFill;

    GameObject* zoneGo = Under(parent, "PoisonZone", rb.zoneCentre);
    GameObject* zoneCentre = Under(zoneGo->transform(), "Centre", rb.zoneCentre);
    zoneGo->SetActive(false);  // wakes with its values in place
    auto* render = zoneGo->AddComponent<PoisonRender>();
    render->_centre = zoneCentre->transform();
    auto* zone = zoneGo->AddComponent<PoisonController>();
    zone->_centrePoint = zoneCentre->transform();
    zone->_poisonRender = render;
    zone->_minRadius = rb.zoneMinRadius;
    zone->_maxRadius = rb.zoneMaxRadius;
    zone->_duration = rb.zoneDuration;
    zoneGo->SetActive(true);

    GameObject* boxes = Under(parent, "Boxes", {});
    for (size_t i = 0; i < rb.boxes.size(); ++i) {
        GameObject* go = engine::Instantiate(engine::Template(kRBBoxTemplate), boxes->transform());
        go->SetName("RBBox " + std::to_string(i));
        go->transform()->SetPositionAndRotation(rb.boxes[i].position, engine::Quaternion::Euler(0, rb.boxes[i].yaw, 0));
        // Replaces the health the template was built with (100 by default) while the box is still
        // inactive, so that it wakes with the document's value.
        if (auto* health = go->GetComponent<RBBoxHealth>()) health->_healthAmount = rb.boxHealth;
        if (auto* box = go->GetComponent<RBBox>())
            for (TokenDropPoint* drop : box->DropPoints()) {
                drop->_radius = rb.boxDropRadius;
                drop->_dropHeight = rb.boxDropHeight;
            }
        go->SetActive(true);
    }

    auto* components = root->AddComponent<RoyalBattleLevelComponents>();
    components->_level = level;
    components->_tokenContainer = tokens;
    components->_poisonController = zone;
}

}  // namespace Tolvern::Scenes
