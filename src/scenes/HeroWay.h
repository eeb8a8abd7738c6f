#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
// The hero way in the main menu: the track panel with its scroll view, culling and focus
// button, the menu strip, the cup flight, the reward panel and the gun-card chooser, made from
// data/economy/heroway.json; and the result screen's hero-way bar with the team-brawl cups.
namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace Tolvern {
class BattlePass;
class CardPanel;
class ContentFocus;
class CupParticles;
class BattlePassView;
class LevelController;
class LevelFinishBattlePass;
class LittleBattlePass;
class LootDB;
class PlayerBattlePass;
class RevardPanel;
class TBRewards;
class TeamMatchResult2;
class BRMatchResultWindow;
class UIItemCulling;
}  // namespace Tolvern

namespace Tolvern::Scenes {

inline constexpr const char* kHeroWayItemTemplate = "HeroWayItem";
inline constexpr const char* kHeroWaySeparatorTemplate = "HeroWaySeparator";
inline constexpr const char* kHeroWayLeagueSeparatorTemplate = "HeroWayLeagueSeparator";
inline constexpr const char* kHeroWayFillTemplate = "HeroWayFill";
inline constexpr const char* kHeroWayCardTemplate = "HeroWayCard";

struct HeroWayParts {
    BattlePass* battlePass = nullptr;
    PlayerBattlePass* player = nullptr;
    LittleBattlePass* strip = nullptr;
    BattlePassView* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    UIItemCulling* culling = nullptr;
    ContentFocus* focus = nullptr;
    CupParticles* cups = nullptr;
    RevardPanel* revardPanel = nullptr;
    CardPanel* cardPanel = nullptr;
};

// The hero way's content file (economy/heroway.json) as read: its reward assets in order, the
// width of one track segment, and the document with only members of the right kind and range
// left in it (the builders read the rest from there, with their defaults). A text that is not
// a JSON object, a reward that is not an object of texts, and a member of the wrong kind or out
// of its range are refused with an error line naming `source`; what is left is read.
struct HeroWayRewardText {
    std::string name, type = "MONEY", sprite, stripSprite, info, gun;
    bool hasGun = false;
};
struct HeroWayContentText {
    std::vector<HeroWayRewardText> rewards;
    float widthPartRect = 240.0f;
    nlohmann::json document = nlohmann::json::object();
};
HeroWayContentText ReadHeroWayContent(const std::string& text, const std::string& source);

void RegisterHeroWayTemplates();
// Under the menu's canvas; the menu locator gets the track, the strip and the player state,
// and every return to the menu takes the last match's cups into the track.
HeroWayParts BuildHeroWay(engine::GameObject* menuCanvas, LevelController* levelController, LootDB* lootDB);
// The result screen's hero-way bar under `parent` (hidden) with the team-brawl cups beside it.
TBRewards* BuildResultCups(engine::GameObject* parent, LevelController* levelController, LevelFinishBattlePass** bar);

// The result screen's banners under `parent`, hidden: the team modes' and the royal battle's
// (with the cups bar).
TeamMatchResult2* BuildResultBanners(engine::GameObject* parent, LevelFinishBattlePass* bar,
                                     BRMatchResultWindow** royalBattle);

}  // namespace Tolvern::Scenes
