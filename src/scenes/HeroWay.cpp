/*
 * Builds the menu's reward track and the result-screen widgets in code, as trees of UI objects
 * with their components wired to each other. JSON text goes through ReadHeroWayContent, which
 * drops bad values with a log line so that the builders fall back to their own defaults.
 * RegisterHeroWayTemplates has to run before BuildHeroWay, which asks for those templates by name
 * and hands them to the view, the controller, the card grid and the reward assets. BuildHeroWay
 * makes the panels first and the controller last, then links the controller back into the parts
 * that need it. BuildResultCups reads the same JSON again for the cups of a win or a loss, and the
 * bar it makes can be passed on to BuildResultBanners.
 */
#include "scenes/HeroWay.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/MainMenu.h"
#include "economy/GunSO.h"
#include "economy/LevelFinishBattlePass.h"
#include "economy/LootDB.h"
#include "economy/LootSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/BattlePassRevardSO.h"
#include "economy/heroway/BattlePassView.h"
#include "economy/heroway/CardPanel.h"
#include "economy/heroway/ContentFocus.h"
#include "economy/heroway/CupParticles.h"
#include "economy/heroway/LittleBattlePass.h"
#include "economy/heroway/PlayerBattlePass.h"
#include "economy/heroway/RevardPanel.h"
#include "economy/heroway/TBRewards.h"
#include "economy/heroway/UIItemCulling.h"
#include "engine/anim/Animator.h"
#include "engine/log/Debug.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/SoundBank.h"
#include "ui/localisation/TextEvents.h"
#include "ui/TeamMatchResult2.h"
#include "ui/results/BRMatchResultWindow.h"
#include "ui/results/GameResultSetter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Tolvern::Scenes {

namespace {

using engine::GameObject;
using engine::RectTransform;
using nlohmann::json;

// The hero way's data assets, owned by the hero way's object for the run.
class HeroWayContent : public engine::Behaviour {
public:
    // Owns the assets. The controller and the reward panel's coin item hold raw pointers into this
    // list, so an asset must not be removed or replaced while they are in use. The vector itself
    // may grow, because the assets sit on the heap and do not move.
    std::vector<std::unique_ptr<BattlePassRevardSO>> rewards;
};

// Makes a UI object of the given size. A null parent leaves it a root, which is how the template
// builders start. SetParent is given false, so the child keeps its local placement under the new
// parent instead of its world placement.
GameObject* Node(GameObject* parent, const char* name, engine::Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<RectTransform>()->sizeDelta = size;
    return go;
}

// Returns the component, not the object; callers that need the object go through gameObject(). The
// node has the default size of 100 by 100.
engine::Text* Label(GameObject* parent, const char* name) { return Node(parent, name)->AddComponent<engine::Text>(); }
engine::Image* Picture(GameObject* parent, const char* name) { return Node(parent, name)->AddComponent<engine::Image>(); }

// Makes a new sprite on each call, so two sprites of the same name are separate objects: compare
// them by name, not by pointer.
std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& name) { return std::make_shared<engine::Sprite>(name, "heroway"); }

// Binds a click to a method of a component. The lambda keeps a handle, not the raw pointer, and
// looks the target up at each click, so a click after the target is gone does nothing. Other
// pointers that `call` captures are not covered by this check.
template <class T, class F>
void OnClick(engine::Button* button, T* target, F call) {
    engine::Handle<T> handle(target);
    button->onClick.AddPersistent(handle, std::function<void()>([handle, call] {
                                      if (T* t = handle.Get()) call(t);
                                  }));
}

// The match is exact and case-sensitive. A name that is not listed, such as "token" in small
// letters, becomes MONEY without a log line, so a new reward type needs its own line here.
RevardType TypeNamed(const std::string& s) {
    if (s == "TOKEN") return RevardType::TOKEN;
    if (s == "LOOTBOX") return RevardType::LOOTBOX;
    if (s == "LOOTBOX_CLOTH") return RevardType::LOOTBOX_CLOTH;
    if (s == "CARDS") return RevardType::CARDS;
    if (s == "GUN") return RevardType::GUN;
    return RevardType::MONEY;
}

// Reads the file anew on each call, and both BuildHeroWay and BuildResultCups call it, so a fault
// in the content is logged once for each of them. A file that cannot be read is logged and gives a
// default-constructed result instead of an exception.
HeroWayContentText ReadContent() {
    std::string text;
    try {
        text = engine::Resources::ReadAllText("economy/heroway.json");
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Hero way content not read: ") + e.what());
        return {};
    }
    return ReadHeroWayContent(text, "economy/heroway.json");
}

// Returns the first loot with exactly this name, skipping null entries. A null database and an
// unknown name both give null without a log line, so reporting is left to the caller.
LootSO* FindLoot(LootDB* db, const std::string& name) {
    if (!db) return nullptr;
    for (LootSO* loot : db->LootsSO)
        if (loot && loot->name == name) return loot;
    return nullptr;
}

// Factory for the item template: one button of the track with its icon, texts and check mark.
// BuildHeroWay also instantiates it directly for the final endless item.
GameObject* BuildItemButton() {
    GameObject* root = Node(nullptr, kHeroWayItemTemplate, {200, 200});
    auto* view = root->AddComponent<ItemView>();
    view->_backPanelImage = root->AddComponent<engine::Image>();
    view->_button = root->AddComponent<engine::Button>();
    // The button starts out not clickable, although its handler is connected on the next line;
    // something has to set interactable before a tap can reach OnMouseClick.
    view->_button->interactable = false;
    OnClick(view->_button, view, [](ItemView* v) { v->OnMouseClick(); });
    view->_icon = Picture(root, "Icon");
    view->_infoText = Label(root, "Info");
    GameObject* localised = Node(root, "InfoLocalised");
    localised->AddComponent<engine::Text>();
    view->_infoTextStatic = localised->AddComponent<StaticTextEvent>();
    view->_checker = Node(root, "Checker");
    view->_checker->SetActive(false);
    // The list is filled by position: back, received, golden. Keep the order when changing a
    // sprite, since the entries carry no other key.
    view->_sprites = {SpriteNamed("heroway_item_back"), SpriteNamed("heroway_item_received"),
                      SpriteNamed("heroway_item_golden")};
    return root;
}

// Shared by two templates that differ in name alone; the name is both the object's name and the
// key it is registered under.
GameObject* BuildSeparator(const char* name) {
    GameObject* root = Node(nullptr, name, {20, 60});
    auto* separator = root->AddComponent<SliderSeparator>();
    separator->_separatorImage = Picture(root, "Image");
    separator->_leagueScore = Label(root, "Score");
    return root;
}

// Factory for one card of the gun-card grid. Its 300 by 400 size equals the grid's cell size in
// BuildHeroWay, so the two should change together.
GameObject* BuildCard() {
    GameObject* root = Node(nullptr, kHeroWayCardTemplate, {300, 400});
    auto* card = root->AddComponent<BattlePassSpace::Card>();
    // The sound bank is looked up when the factory runs, not when the template is registered, so
    // the bank has to be current by then.
    card->_soundHolder = SoundBank::Current();
    card->_backPanel = root->AddComponent<engine::Image>();
    OnClick(root->AddComponent<engine::Button>(), card, [](BattlePassSpace::Card* c) { c->OnClick(); });
    card->_itemImage = Picture(root, "Item");
    card->_nameText = Label(root, "Name");
    card->_cardText = Label(root, "CardText");
    card->_cardLevel = Label(root, "Level");
    card->_shinePanel = Node(root, "Shine")->GetComponent<RectTransform>();
    card->_shinePanel->gameObject()->SetActive(false);
    card->_fill = Node(root, "Fill");
    card->_cardsCount_T = Label(card->_fill, "Count");
    // The bar and its preview share the same size of 123 by 20, so a width means the same share of
    // the bar on both.
    card->_fillImage = Node(card->_fill, "Bar", {123, 20})->GetComponent<RectTransform>();
    // The colour image sits on the same object as the bar's rectangle: resizing _fillImage resizes
    // what _fillColor draws.
    card->_fillColor = card->_fillImage->gameObject()->AddComponent<engine::Image>();
    card->_fillImagePreview = Node(card->_fill, "Preview", {123, 20})->GetComponent<RectTransform>();
    return root;
}

}  // namespace

// Registers builder functions under their names. The separators need a lambda because
// BuildSeparator takes a name and a factory takes no arguments. The fill starts at zero width and
// is 30 high, the height of the bar it belongs to.
void RegisterHeroWayTemplates() {
    engine::Templates::Register(kHeroWayItemTemplate, &BuildItemButton);
    engine::Templates::Register(kHeroWaySeparatorTemplate, [] { return BuildSeparator(kHeroWaySeparatorTemplate); });
    engine::Templates::Register(kHeroWayLeagueSeparatorTemplate,
                                [] { return BuildSeparator(kHeroWayLeagueSeparatorTemplate); });
    engine::Templates::Register(kHeroWayFillTemplate, [] { return Node(nullptr, kHeroWayFillTemplate, {0, 30}); });
    engine::Templates::Register(kHeroWayCardTemplate, &BuildCard);
}

namespace {

// Drops `key` from `object` unless it is a number (a whole one when `whole`) from lo to hi.
void KeepNumber(json& object, const char* key, double lo, double hi, bool whole, const std::string& where) {
    // An absent key is no error and is not logged. The test also has to come before object[key],
    // which would otherwise insert a null under that key.
    if (!object.contains(key)) return;
    const json& v = object[key];
    // A whole number must be written as one: 8 passes for cups, but 8.0 is a floating-point value
    // in JSON and is dropped. Both bounds are inclusive, so 64 cups pass and 65 do not.
    bool ok = whole ? v.is_number_integer() : v.is_number();
    if (ok) {
        const double d = v.get<double>();
        ok = d >= lo && d <= hi;
    }
    if (ok) return;
    engine::Debug::LogError(where + ": " + key + " is not a" + (whole ? " whole" : "") + " number from " +
                            engine::Format("{0}", lo) + " to " + engine::Format("{0}", hi) + "; its default is used");
    // With the key gone, a later value(key, default) returns its default. Left in place, a text
    // such as "fast" for stripSpeed would make that call throw a type error; erased, the strip
    // gets 1.5.
    object.erase(key);
}

// Drops `key` from `object` unless it is an object; answers whether one is left.
bool KeepObject(json& object, const char* key, const std::string& where) {
    // True means that object[key] is an object, so the caller may index it and check its members
    // with KeepNumber. False covers both an absent key, which is not logged, and a wrong type,
    // which is logged and erased.
    if (!object.contains(key)) return false;
    if (object[key].is_object()) return true;
    engine::Debug::LogError(where + ": " + key + " is not an object; its defaults are used");
    object.erase(key);
    return false;
}

}  // namespace

// Turns the text into checked content without letting bad JSON throw. The numbers are checked
// first, then the sprite names, then the rewards one by one; what fails is logged with `source`
// and removed, and the rest is kept. A new number read by the builders needs its KeepNumber line
// here.
HeroWayContentText ReadHeroWayContent(const std::string& text, const std::string& source) {
    HeroWayContentText out;
    const std::string where = "Hero way content " + source;
    // The false turns parse exceptions off: broken text comes back as a discarded value, which the
    // next line tests together with valid JSON that is not an object, such as a list.
    json data = json::parse(text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        engine::Debug::LogError(where + ": not a JSON object; the track has no rewards");
        return out;
    }
    KeepNumber(data, "widthPartRect", 1, 10000, false, where);
    KeepNumber(data, "arrowAnimationSpeed", 0, 1000, false, where);
    KeepNumber(data, "stripSpeed", 0, 1000, false, where);
    KeepNumber(data, "stripShineSpeed", 0, 1000, false, where);
    KeepNumber(data, "cupAddTest", 0, 100000, true, where);
    if (KeepObject(data, "cupFlight", where)) {
        KeepNumber(data["cupFlight"], "cups", 0, 64, true, where + " cupFlight");
        KeepNumber(data["cupFlight"], "shineSpeed", 0, 1000, false, where + " cupFlight");
    }
    if (KeepObject(data, "coinItem", where)) {
        KeepNumber(data["coinItem"], "reward", 0, 100, true, where + " coinItem");
        KeepNumber(data["coinItem"], "amount", 0, 1000000, true, where + " coinItem");
    }
    if (KeepObject(data, "teamBrawlCups", where)) {
        // Negative cups are allowed for both results, so a lost match can take cups away.
        KeepNumber(data["teamBrawlCups"], "win", -1000, 1000, true, where + " teamBrawlCups");
        KeepNumber(data["teamBrawlCups"], "lose", -1000, 1000, true, where + " teamBrawlCups");
    }
    // Keeps the texts in their order and drops the rest, so later names move up: ["a", 3, "b"]
    // becomes ["a", "b"], and "b" goes from index 2 to index 1. A value that is not a list becomes
    // an empty list. The builder can then read each entry as a string without a type check.
    if (data.contains("leagueSprites")) {
        json names = json::array();
        if (data["leagueSprites"].is_array())
            for (const json& name : data["leagueSprites"])
                if (name.is_string()) names.push_back(name);
        if (!data["leagueSprites"].is_array() || names.size() != data["leagueSprites"].size())
            engine::Debug::LogError(where + ": leagueSprites is not a list of names; only its names are used");
        data["leagueSprites"] = std::move(names);
    }
    // The value has passed the range check by now. When the key is absent or was dropped, the
    // default of HeroWayContentText stays in place.
    if (data.contains("widthPartRect")) out.widthPartRect = data["widthPartRect"].get<float>();
    if (data.contains("rewards") && !data["rewards"].is_array()) {
        engine::Debug::LogError(where + ": rewards is not a list; the track has no rewards");
        data.erase("rewards");
    }
    // Counts from one and includes the entries that are left out, so the number in the log is the
    // place in the file's list.
    int index = 0;
    for (const json& r : data.value("rewards", json::array())) {
        ++index;
        try {
            if (!r.is_object()) throw std::invalid_argument("not an object");
            HeroWayRewardText reward;
            // value() gives the default for an absent key but throws when the key holds another
            // type, and the catch below then drops the whole reward. A null counts as another
            // type, not as absent.
            reward.name = r.value("name", reward.name);
            reward.type = r.value("type", reward.type);
            reward.sprite = r.value("sprite", reward.sprite);
            reward.stripSprite = r.value("stripSprite", reward.stripSprite);
            reward.info = r.value("info", reward.info);
            // Presence is kept apart from the text, so a reward without a gun differs from one
            // whose gun name is empty. A gun that is not a text throws and drops the reward.
            reward.hasGun = r.contains("gun");
            if (reward.hasGun) reward.gun = r["gun"].get<std::string>();
            // Added last, after each field has been read, so a reward that throws half-way leaves
            // nothing in the list. Leaving one out moves the later ones down an index, which
            // matters to coinItem's reward index.
            out.rewards.push_back(std::move(reward));
        } catch (const std::exception&) {
            engine::Debug::LogError(where + ": reward " + std::to_string(index) + " is not an object of texts; it is left out");
        }
    }
    // Moved last, because the loop above still reads from data. The builders take their remaining
    // settings from this document.
    out.document = std::move(data);
    return out;
}

// Builds the whole track under the menu canvas and returns its main components. The order matters:
// the strip comes before the cups that fly to it, the reward panel before the card grid that
// points to it, and the controller after the panels it is given.
HeroWayParts BuildHeroWay(GameObject* menuCanvas, LevelController* levelController, LootDB* lootDB) {
    // `data` below is a reference into this object, so it has to stay alive to the end of the
    // method.
    const HeroWayContentText read = ReadContent();
    const json& data = read.document;
    HeroWayParts parts;
    GameObject* root = Node(menuCanvas, "HeroWay", {1920, 1080});
    auto* content = root->AddComponent<HeroWayContent>();
    for (const HeroWayRewardText& r : read.rewards) {
        auto asset = std::make_unique<BattlePassRevardSO>();
        asset->name = r.name;
        asset->RevardType = TypeNamed(r.type);
        asset->ItemUIPanel = engine::Template(kHeroWayItemTemplate);
        asset->Sprite = SpriteNamed(r.sprite);
        asset->LittleBattlepassPanelLootViewSprite = SpriteNamed(r.stripSprite);
        asset->InfoText = r.info;
        if (r.hasGun) {
            // The cast gives null both for an unknown name and for loot of another kind, so one
            // log line covers the two. The reward is still added, with no gun loot.
            asset->MultiplyLootSO = dynamic_cast<MultiplyLootSO*>(FindLoot(lootDB, r.gun));
            if (!asset->MultiplyLootSO) engine::Debug::LogError("Hero way: no gun loot " + r.gun);
        }
        content->rewards.push_back(std::move(asset));
    }
    // A short list is reported and the build goes on with the rewards there are.
    if (content->rewards.size() < 8) engine::Debug::LogError("Hero way: fewer than eight reward assets");
    const float width = read.widthPartRect;

    // The track panel: a scroll view over the item buttons along the bar.
    GameObject* panel = Node(root, "Panel", {1920, 1080});
    GameObject* scrollObject = Node(panel, "ScrollView", {1920, 700});
    auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    GameObject* contentObject = Node(scrollObject, "Content", {1920, 700});
    auto* contentRect = contentObject->GetComponent<RectTransform>();
    // Anchors and pivot at the middle of the left edge make x run from the left end, so a wider
    // content grows to the right and its start stays put.
    contentRect->anchorMin = contentRect->anchorMax = contentRect->pivot = {0, 0.5f};
    scroll->content = contentRect;
    scroll->viewport = scrollObject->GetComponent<RectTransform>();
    // Both length and offset follow the part width. With a width of 100 the bar is 8500 long and,
    // with its pivot at the left, starts 50 in from the content's left edge.
    GameObject* bar = Node(contentObject, "Bar", {width * 85, 30});
    auto* barRect = bar->GetComponent<RectTransform>();
    barRect->anchorMin = barRect->anchorMax = barRect->pivot = {0, 0.5f};
    barRect->anchoredPosition = {width * 0.5f, 0};
    bar->AddComponent<engine::Image>();
    GameObject* fill = Node(bar, "Fill", {0, 30});
    GameObject* marker = Node(contentObject, "CupPlayerPanel", {120, 60});
    marker->GetComponent<RectTransform>()->anchorMin = marker->GetComponent<RectTransform>()->anchorMax = {0, 0.5f};
    // A real instance of the item template, placed in the content but inactive until it is needed.
    // It is marked _setLikeNonDisabled, which the template itself is not.
    GameObject* finalItem = engine::Instantiate(engine::Template(kHeroWayItemTemplate), contentObject->transform());
    finalItem->SetName("FinalEndlessItem");
    finalItem->GetComponent<ItemView>()->_setLikeNonDisabled = true;
    finalItem->SetActive(false);

    GameObject* viewObject = Node(panel, "View");
    auto* view = viewObject->AddComponent<BattlePassView>();
    view->_finalEndlessItem = finalItem;
    view->_widthPartRect = width;
    view->_cupPlayerPanel = marker->GetComponent<RectTransform>();
    view->_playerCupText = Label(marker, "Cups");
    view->_content = contentRect;
    view->_bar = barRect;
    view->_fill = fill->GetComponent<RectTransform>();
    view->_fillInstance = engine::Template(kHeroWayFillTemplate);

    auto* culling = viewObject->AddComponent<UIItemCulling>();
    culling->_battlePassView = view;
    culling->_content = contentRect;
    // The scaler comes from the menu canvas itself, not from a parent, and the focus button reuses
    // the same pointer further down.
    culling->_canvasScaler = menuCanvas->GetComponent<engine::CanvasScaler>();
    scroll->onValueChanged.AddPersistent(engine::Handle<UIItemCulling>(culling),
                                         [culling](engine::Vector2 p) { culling->OnChangeSubscribe(p); });

    GameObject* focusObject = Node(panel, "FocusButton", {160, 160});
    auto* focus = focusObject->AddComponent<ContentFocus>();
    focus->_canvasScaler = culling->_canvasScaler;
    // The clickable image is a child of the object that carries ContentFocus, so the button can be
    // hidden without switching the component's own object off.
    focus->_buttonImage = Node(focusObject, "Button", {160, 160});
    focus->_buttonImage->AddComponent<engine::Image>();
    OnClick(focus->_buttonImage->AddComponent<engine::Button>(), focus, [](ContentFocus* f) { f->SetPadding(); });
    focus->_arrowImage = Node(focus->_buttonImage, "Arrow")->GetComponent<RectTransform>();
    focus->_actualCupPanel = view->_cupPlayerPanel;
    focus->_content = contentRect;
    focus->_scrollRect = scroll;
    focus->_arrowAnimationSpeed = data.value("arrowAnimationSpeed", 4.0f);
    // The focus button at the bottom right of the track, the close button in the top right
    // corner: neither covers the other.
    auto* focusRect = focusObject->GetComponent<RectTransform>();
    focusRect->anchorMin = focusRect->anchorMax = {1, 0};
    // Offsets are measured from the anchored corner, so negative x and positive y lead inwards: on
    // the 1920 by 1080 panel this is the point (1800, 120) from the bottom left, and the close
    // button's is (1830, 990).
    focusRect->anchoredPosition = {-120, 120};
    GameObject* close = Node(panel, "CloseButton", {120, 120});
    auto* closeRect = close->GetComponent<RectTransform>();
    closeRect->anchorMin = closeRect->anchorMax = {1, 1};
    closeRect->anchoredPosition = {-90, -90};
    close->AddComponent<engine::Image>();

    // The menu strip with its gold panel.
    GameObject* stripObject = Node(menuCanvas, "HeroWayStrip", {600, 160});
    // At the top of the menu, clear of the battle and mode buttons.
    auto* stripRect = stripObject->GetComponent<RectTransform>();
    stripRect->anchorMin = stripRect->anchorMax = {0.5f, 1};
    stripRect->anchoredPosition = {0, -120};
    auto* strip = stripObject->AddComponent<LittleBattlePass>();
    strip->_speed = data.value("stripSpeed", 1.5f);
    strip->_shineSpeed = data.value("stripShineSpeed", 12.0f);
    strip->_playerCupText = Label(stripObject, "Cups");
    strip->_nextItemToGet = Picture(stripObject, "NextReward");
    strip->_league_I = Picture(stripObject, "League");
    strip->_leagueText = Label(stripObject, "LeagueText");
    GameObject* stripFill = Node(stripObject, "Fill", {241, 30});
    strip->_fillImage = stripFill->GetComponent<RectTransform>();
    // The empty bar: its right edge a whole bar's width in from the anchors.
    strip->_fillImage->anchorMin = {0, 0};
    strip->_fillImage->anchorMax = {1, 1};
    // With the anchors stretched, sizeDelta is added to the parent's size: 600 - 600 = 0 wide, and
    // as high as the strip. The shift of -300 brings the empty bar from the middle to the left
    // edge. The 241 by 30 given at creation no longer applies, and a change of the strip's width
    // has to be repeated in both numbers.
    strip->_fillImage->sizeDelta = {-600, 0};
    strip->_fillImage->anchoredPosition = {-300, 0};
    // The gold panel stands beside the strip, clear of the strip's own open button (which covers
    // the strip and would take every tap on a panel placed over it).
    GameObject* goldPanel = Node(stripObject, "GoldPanel", {200, 200});
    // The strip reaches 300 from its centre and the panel is 200 wide, so at 420 it spans 320 to
    // 520 and leaves a gap of 20.
    goldPanel->GetComponent<RectTransform>()->anchoredPosition = {420, 0};
    strip->_itemToGetPanel = goldPanel;
    strip->_itemToGet = goldPanel->AddComponent<engine::Image>();
    strip->_goldPanelButton = goldPanel->AddComponent<engine::Button>();
    OnClick(strip->_goldPanelButton, strip, [](LittleBattlePass* s) { s->OnGoldPanelClicked(); });
    strip->_shine = Node(goldPanel, "Shine")->GetComponent<RectTransform>();
    goldPanel->SetActive(false);
    // The strip's clips: the gold panel's entry and change (whose event applies the new
    // sprite half-way), and the league badge's show.
    strip->_animator = stripObject->AddComponent<engine::Animator>();
    strip->_animator->AddState("Idle", {"Idle", 1, true, {}});
    strip->_animator->AddState("ItemToGetPanelShow", {"ItemToGetPanelShow", 0.5f, false, {}}, "Idle");
    strip->_animator->AddState("ItemToGetChanging",
                               {"ItemToGetChanging", 0.5f, false, {{0.25f, "ItemChangingEvent", ""}}}, "Idle");
    strip->_animator->AddState("LeagueShow", {"LeagueShow", 0.5f, false, {}}, "Idle");
    // As large as the strip itself. Its click is connected near the end of the method, once the
    // controller it calls exists.
    GameObject* open = Node(stripObject, "OpenButton", {600, 160});
    open->AddComponent<engine::Image>();
    auto* openButton = open->AddComponent<engine::Button>();

    // The cup flight toward the strip.
    GameObject* flight = Node(menuCanvas, "CupParticles", {10, 10});
    const json cupFlight = data.value("cupFlight", json::object());
    // The number of cups is fixed here: eight when the content gives none, and 0 builds no cups at
    // all. Each cup carries its own trail and a "Shine" child.
    for (int i = 0, n = cupFlight.value("cups", 8); i < n; ++i) {
        GameObject* cup = Node(flight, "Cup", {60, 60});
        cup->AddComponent<engine::TrailRenderer>();
        Node(cup, "Shine");
    }
    auto* cups = flight->AddComponent<CupParticles>();
    cups->_sounds = SoundBank::Current();
    // The flight ends at the strip's cup text, so the strip has to be built before this point.
    cups->_moveTo = strip->_playerCupText->transform();
    cups->_shineSpeed = cupFlight.value("shineSpeed", 10.0f);

    // The reward panel and the gun-card chooser.
    GameObject* revardObject = Node(menuCanvas, "RevardPanel", {1920, 1080});
    auto* revardCanvas = revardObject->AddComponent<engine::Canvas>();
    // Below the card panel's order of 6, so the card chooser is drawn over the reward panel when
    // both are shown.
    revardCanvas->sortingOrder = 5;
    auto* revardRaycaster = revardObject->AddComponent<engine::GraphicRaycaster>();
    auto* revardView = revardObject->AddComponent<RevardPanelView>();
    revardView->_weaponCardObjectWitout = Node(revardObject, "WeaponCard");
    revardView->_fillBar = Node(revardView->_weaponCardObjectWitout, "Fill");
    revardView->_levelObject = Node(revardView->_weaponCardObjectWitout, "Level");
    revardView->_clothCardObject = Node(revardObject, "ClothCard");
    revardView->_tokenObject = Node(revardObject, "Token");
    revardView->_revardImage = Picture(revardView->_tokenObject, "Image");
    revardView->_revardInfo = Label(revardView->_tokenObject, "Info");
    revardView->_moneyShineSprite = SpriteNamed("heroway_money_shine");
    revardView->_tokenShineSprite = SpriteNamed("heroway_token_shine");
    auto* preview = revardObject->AddComponent<RevardCharacterPrevie>();
    preview->_sounds = SoundBank::Current();
    auto* revard = revardObject->AddComponent<RevardPanel>();
    revard->_sounds = SoundBank::Current();
    revard->_canvas = revardCanvas;
    revard->_graphicRaycaster = revardRaycaster;
    revard->_healtSO = FindLoot(lootDB, "HealthLootSO");
    const json coin = data.value("coinItem", json::object());
    const int coinReward = coin.value("reward", 2);
    // The index counts from zero in the list that is left after bad rewards were dropped. An index
    // past the end gives null: with eight rewards, 7 is the last one and 8 gives none. The range
    // check in ReadHeroWayContent keeps it from being negative.
    revard->_coinBattlePassItem._battlePassRevardSO =
        coinReward < static_cast<int>(content->rewards.size()) ? content->rewards[coinReward].get() : nullptr;
    revard->_coinBattlePassItem._itemsCountToAdd = coin.value("amount", 300);
    // Canvas and raycaster are switched off together: the first hides the panel, the second stops
    // it from taking taps meant for what lies beneath. The object stays active, so showing the
    // panel means enabling both. The card panel below starts the same way.
    revardCanvas->SetEnabled(false);
    revardRaycaster->SetEnabled(false);
    // A gun or skin shown on the menu character is kept (and saved) or declined (what was worn
    // before comes back); closing keeps it, so what the player wears is always what is saved.
    OnClick(Node(revardObject, "Close")->AddComponent<engine::Button>(), revard, [](RevardPanel* p) { p->KeepAndClose(); });
    OnClick(Node(revardObject, "Keep")->AddComponent<engine::Button>(), revard, [](RevardPanel* p) { p->KeepAndClose(); });
    OnClick(Node(revardObject, "Decline")->AddComponent<engine::Button>(), revard,
            [](RevardPanel* p) { p->DeclineAndClose(); });

    GameObject* cardObject = Node(menuCanvas, "CardPanel", {1920, 1080});
    auto* cardCanvas = cardObject->AddComponent<engine::Canvas>();
    cardCanvas->sortingOrder = 6;
    auto* cardRaycaster = cardObject->AddComponent<engine::GraphicRaycaster>();
    GameObject* grid = Node(cardObject, "Grid", {1000, 642});
    auto* filler = grid->AddComponent<GridPanelFiller>();
    filler->_card = engine::Template(kHeroWayCardTemplate);
    filler->_revardPanel = revard;
    if (lootDB)
        for (LootSO* loot : lootDB->LootsSO)
            if (loot && dynamic_cast<GunSO*>(loot->_loot) && dynamic_cast<MultiplyLootSO*>(loot))
                filler->_lootContainer.push_back(loot);
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    // Three columns of 300 with two gaps of 30 take 960 of the grid's 1000 width; a fourth column
    // or wider cards need a wider grid.
    layout->cellSize = {300, 400};
    layout->spacing = {30, 30};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    filler->_customGridLayoutGroup = layout;
    filler->_gridRect = grid->GetComponent<RectTransform>();
    GameObject* accept = Node(cardObject, "Accept", {300, 120});
    filler->_buttonAccept = accept->AddComponent<engine::Button>();
    filler->_acceptButtonText = Label(accept, "Text");
    auto* cardPanel = cardObject->AddComponent<CardPanel>();
    cardPanel->_soundHolder = SoundBank::Current();
    cardPanel->_gridPanelFiller = filler;
    cardPanel->_cardsNumberText = Label(cardObject, "Count");
    cardPanel->_canvas = cardCanvas;
    cardPanel->_graphicRaycaster = cardRaycaster;
    // Accepting goes through the panel's close method; no separate close button is built for this
    // panel.
    OnClick(filler->_buttonAccept, cardPanel, [](CardPanel* p) { p->OnCloseClick(); });
    cardCanvas->SetEnabled(false);
    cardRaycaster->SetEnabled(false);

    // The controller beside the player's state; its panel is a child it shows and hides.
    auto* battlePass = root->AddComponent<PlayerBattlePass>()->gameObject()->AddComponent<BattlePass>();
    auto* player = root->GetComponent<PlayerBattlePass>();
    player->_battlePass = battlePass;
    battlePass->_cupAddTest = data.value("cupAddTest", 10);
    battlePass->_levelController = levelController;
    battlePass->_littleBattlePass = strip;
    battlePass->_mainBattlePassPanel = panel;
    battlePass->_revardPanel = revard;
    battlePass->_battlePassView = view;
    battlePass->_cardPanel = cardPanel;
    battlePass->_cupParticles = cups;
    for (const json& name : data.value("leagueSprites", json::array()))
        battlePass->_leagueSprites.push_back(SpriteNamed(name.get<std::string>()));
    battlePass->_separator = engine::Template(kHeroWaySeparatorTemplate);
    battlePass->_league = engine::Template(kHeroWayLeagueSeparatorTemplate);
    // Hands out plain pointers in file order; HeroWayContent on the same root keeps the ownership.
    for (auto& asset : content->rewards) battlePass->_battlePassRevardSO.push_back(asset.get());
    // The back links can be set no earlier, since the strip and the culling are built before the
    // controller they point to.
    strip->_battlePass = battlePass;
    culling->_battlePass = battlePass;
    // The panel is made active before OnPanelOpen, so the controller works on an active panel.
    // Closing runs in the same order: the panel is hidden first and OnPanelClose is told
    // afterwards.
    OnClick(openButton, battlePass, [panel](BattlePass* b) {
        panel->SetActive(true);
        b->OnPanelOpen();
    });
    OnClick(close->AddComponent<engine::Button>(), battlePass, [panel](BattlePass* b) {
        panel->SetActive(false);
        b->OnPanelClose();
    });

    // The search includes inactive objects, so a hidden menu is found too. Without a menu these
    // links are skipped and the track is still built.
    if (MainMenu* menu = engine::FindObjectOfType<MainMenu>(true)) {
        menu->BattlePass = battlePass;
        menu->LittleBattlePass = strip;
        menu->PlayerBattlePass = player;
    }
    // Back in the menu the last match's cups fly into the strip.
    player->ListenToMenuReturns();

    // Filled by position, so the order here must follow the order of the fields in HeroWayParts.
    parts = {battlePass, player, strip, view, scroll, culling, focus, cups, revard, cardPanel};
    return parts;
}

// Adds TBRewards to `parent` itself and the bar as its child. The bar is also given out through
// barOut, which may be null when the caller has no use for it.
TBRewards* BuildResultCups(GameObject* parent, LevelController* levelController, LevelFinishBattlePass** barOut) {
    const json data = ReadContent().document;
    GameObject* barObject = Node(parent, "LevelFinishBattlePass", {600, 200});
    auto* bar = barObject->AddComponent<LevelFinishBattlePass>();
    bar->_revardImage = Picture(barObject, "Reward");
    bar->_checker = Node(barObject, "Checker");
    bar->_checker->SetActive(false);
    bar->_league = Picture(barObject, "League");
    bar->_leagueAnimator = bar->_league->gameObject()->AddComponent<engine::Animator>();
    // Each name serves both as the state and as its clip, and all three clips last half a second.
    for (const char* state : {"LeagueShow", "LeagueIdle", "DisabledLeague"})
        bar->_leagueAnimator->AddState(state, {state, 0.5f, false, {}});
    bar->_leagueText = Label(barObject, "LeagueText");
    bar->_cupText = Label(barObject, "Cups");
    bar->_cupIncreaseText = Label(barObject, "CupIncrease");
    bar->_cupsToAdd = Label(barObject, "CupsToAdd");
    GameObject* fill = Node(barObject, "Fill", {241, 30});
    bar->_fillImage = fill->GetComponent<RectTransform>();
    bar->_fillShadowImage = Node(barObject, "FillShadow", {241, 30})->GetComponent<RectTransform>();
    bar->_upgradeIndicator = Node(barObject, "Upgrade");
    bar->_upgradeText = Label(bar->_upgradeIndicator, "Text");
    bar->_upgradeIndicator->SetActive(false);
    // The bar starts hidden, with its check mark and upgrade sign also off on their own, so
    // showing the bar does not show those two.
    barObject->SetActive(false);
    auto* rewards = parent->AddComponent<TBRewards>();
    rewards->_levelFinishBattlePass = bar;
    rewards->_levelController = levelController;
    const json cups = data.value("teamBrawlCups", json::object());
    // Without content a win gives 10 cups and a loss takes 1. A dropped value falls back by
    // itself: a bad "win" leaves a good "lose" in force.
    rewards->_cupsCountWhenWin = cups.value("win", 10);
    rewards->_cupsCountWhenLose = cups.value("lose", -1);
    if (barOut) *barOut = bar;
    return rewards;
}

// Builds the team banner, which is returned, and the battle royale window, which is given out
// through royalBattle unless that is null. The window is given the bar to hold, so BuildResultCups
// has to run first for its bar to be used here.
TeamMatchResult2* BuildResultBanners(GameObject* parent, LevelFinishBattlePass* bar, BRMatchResultWindow** royalBattle) {
    // Makes a hidden mesh backdrop. Each call creates its own material, so a colour set on one
    // banner's backdrop does not show on the other's. It is a plain object without a
    // RectTransform, unlike those made by Node.
    auto backdrop = [](GameObject* under, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(under->transform(), false);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        go->SetActive(false);
        return renderer;
    };
    GameObject* team = Node(parent, "TeamMatchResult", {1920, 400});
    auto* banner = team->AddComponent<TeamMatchResult2>();
    banner->_backgroundRenderer = backdrop(team, "Backdrop");
    banner->_background = banner->_backgroundRenderer->gameObject();
    banner->_window = Node(team, "Pattern");
    banner->_window->SetActive(false);
    banner->_teamName = Label(team, "TeamName");
    banner->_teamNameShadow = Label(team, "TeamNameShadow");
    GameObject* label = Node(team, "Result");
    auto* setter = label->AddComponent<GameResultSetter>();
    // The text sits on the same object as the setter, and the banner reaches it through the
    // setter.
    setter->_resultText = label->AddComponent<engine::Text>();
    banner->_teamText = setter;

    GameObject* royal = Node(parent, "BRMatchResultWindow", {1920, 400});
    auto* br = royal->AddComponent<BRMatchResultWindow>();
    br->_background = backdrop(royal, "Backdrop");
    br->_pattern = Node(royal, "Pattern");
    // Backdrop and pattern start hidden while the window's own object stays active, so showing the
    // result means activating these two.
    br->_pattern->SetActive(false);
    br->_levelFinishBattlePass = bar;
    if (royalBattle) *royalBattle = br;
    return banner;
}

}  // namespace Tolvern::Scenes
