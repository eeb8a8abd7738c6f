#pragma once
// A hero-way reward asset: what an item gives, how its button and icons look. Its asset name
// matters: the one named "Cards" lets the player choose the gun that receives the cards.
#include <memory>
#include <string>

#include "economy/heroway/RevardType.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Sprite.h"

namespace Tolvern {

class MultiplyLootSO;

struct BattlePassRevardSO {
    static constexpr const char* kCardsAssetName = "Cards";

    std::string name;
    engine::Template ItemUIPanel;  // the item's button on the track
    std::shared_ptr<engine::Sprite> Sprite;
    std::shared_ptr<engine::Sprite> LittleBattlepassPanelLootViewSprite;
    ::Tolvern::MultiplyLootSO* MultiplyLootSO = nullptr;  // the gun of a GUN reward
    std::string InfoText;
    ::Tolvern::RevardType RevardType = ::Tolvern::RevardType::MONEY;

    bool IsCards() const { return name == kCardsAssetName; }
};

}  // namespace Tolvern
