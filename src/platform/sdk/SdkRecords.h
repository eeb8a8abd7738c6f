/*
 * Supplies the shared vocabulary between facade and adapters, plus the route a gift-code result
 * takes back. The facade wraps a RavloSdkGiftResult in a BaskSdkListener and passes it to the
 * adapter's OnCreate; InvokeOnGiftResult then forwards each result to the wrapped object. Records
 * carry defaults for their numbers and enumerations, so a fresh one has defined contents before an
 * adapter fills it.
 */
#pragma once
// The enumerations and plain records the channel adapters' operations take and answer with.
// Enumeration values are what adapters pass to their channel; log lines print members by name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ravlo {

enum class BannerType : int { Bottom = 0, Top = 1 };
enum class PatchAdType : int { Center = 0, Bottom = 1, Custom = 2 };
enum class EventLevel : int {
    // Values count up from Level_0, so Level_7 is 7; inserting a member in the middle would
    // renumber those after it.
    Level_0 = 0, Level_1, Level_2, Level_3, Level_4, Level_5, Level_6, Level_7, Level_8, Level_9, Level_10
};
// Starts at 1, so a zero value matches no member.
enum class SpecialEventName : int {
    ShareAction = 1, TutorialFinish = 2, GameReady = 3, ClickVideo = 4, TutorialStart = 5, LoadingFirstFrame = 6,
    LevelEnter = 7, LevelExit = 8, LevelLose = 9, LevelPass = 10, AdPlacementShow = 11, AdVideoFinish = 12
};
enum class DeviceType : int { UnKnown = 0, Window = 1, Android = 2, Ios = 3, Mac = 4, Devtools = 5, Ohos = 6, OhosPC = 7 };
// Zero means WIFI here, unlike DeviceType where zero is UnKnown, so a zeroed value reads as a real
// connection. Higher numbers don't mean faster: _5G is 1 and _2G is 4.
enum class NetworkType : int { WIFI = 0, _5G = 1, _4G = 2, _3G = 3, _2G = 4, NO = 5, UnKnown = 6 };
// Success has no single range: LoginPass is 2001 while the completed operations and LoginAuthPass
// lie in 8000 to 8006, with 8002 unused. Compare against named members, not a threshold.
enum class GooglePlayGameCode : int {
    LoginNot = 2000, LoginPass = 2001, OpenFailed = 1001, ReadFailed = 1002, NotFind = 1003, SaveEmpty = 1004,
    SaveError = 1005, ActiveEventLoadCompletedFailed = 1006, CurrentPlayerLeaderboardScoreLoadFailed = 1007,
    TopScoresLoadFailed = 1008, LoginAuthFailed = 1009, LoadCompleted = 8000, SaveCompleted = 8001,
    ActiveEventLoadCompleted = 8003, CurrentPlayerLeaderboardScoreLoadCompleted = 8004, TopScoresLoadCompleted = 8005,
    LoginAuthPass = 8006
};
enum class LeaderboardTimeSpan : int { Daily = 0, Weekly = 1, AllTime = 2 };
// The values jump from 0 to 3, so they can't serve as consecutive indexes.
enum class LeaderboardCollection : int { Public = 0, Friends = 3 };
enum class CrossActionType : int { Show = 0, Click = 1 };

std::string ToString(BannerType v);
std::string ToString(PatchAdType v);
std::string ToString(EventLevel v);
std::string ToString(SpecialEventName v);
std::string ToString(DeviceType v);
std::string ToString(NetworkType v);

struct UpScore {
    std::string rankId, rankCategory, groupId;
    int score = 0;
    std::string extra;
};
struct RankData {
    std::string rankId, rankCategory, groupId;
    int maxRank = 0;
};
// Has the same fields as RankData but is a separate type, so neither converts to the other.
struct RankingInfo {
    std::string rankId, rankCategory, groupId;
    int maxRank = 0;
};
struct RankResponseInfo {
    // The score is text here, though UpScore holds an int. Convert it before comparing, because as
    // strings "9" sorts after "10".
    std::string userId, score, rankId, extra;
};
struct ShareTaskDetailInfo {
    std::string uid, ext, datetime;
};
struct GameClubDataByType {
    int64_t dataType = 0;
    int64_t value = 0;
};
struct ImRankData {
    int dataType = 0;
    std::string value;
    int priority = 0;
    std::string zoneId, extra;
};
struct ImRankListInfo {
    std::string rankType;
    int dataType = 0;
    std::string relationType, suffix, rankTitle, zoneId;
};
struct FeedDirectPlayInfo {
    enum class GameScene : int { OfflineEarnings = 1, StaminaRecovery = 2, ImportantEventDrops = 3 };
    // Set explicitly because GameScene has no member for zero.
    GameScene gameScene = GameScene::OfflineEarnings;
    std::string extra, contentId, channel;
};
struct CrossInfo {
    std::string type, name, package, pic, desc;
    int weight = 0;
    bool isInstall = false;
};
struct DeviceInfo {
    // Two distinct fields that differ only in case; filling one leaves the other empty.
    std::string GAID, gaid;
    double availRuntimeMemory = 0;
    std::string systemRuntimeMemory, gameVersion;
    int gameCode = 0;
    std::string gamePackage, gameSHA1, country;
};
struct LoginGooglePlayGameResult {
    // A result nobody has filled in reads as not logged in, not as a success. The other result
    // records below start the same way.
    GooglePlayGameCode code = GooglePlayGameCode::LoginNot;
    std::string playerId, playerName, playerIcon, failMsg;
};
struct LoadSnapshotResult {
    GooglePlayGameCode code = GooglePlayGameCode::LoginNot;
    std::string failMsg, data;
};
struct SaveSnapshotResult {
    GooglePlayGameCode code = GooglePlayGameCode::LoginNot;
    std::string failMsg;
};
struct LeaderboardScoreInfo {
    // Even rank, raw score and timestamp are text, so they need parsing before any arithmetic.
    std::string rank, rawScore, timestampMillis, displayRank, displayScore, scoreHolderDisplayName,
        scoreHolderIconImageUrl;
};
struct CurrentPlayerLeaderboardScoreLoadResult {
    GooglePlayGameCode code = GooglePlayGameCode::LoginNot;
    std::string leaderboardId;
    // Daily and Public are also valid answers, so these defaults don't show whether the fields
    // were filled.
    LeaderboardTimeSpan span = LeaderboardTimeSpan::Daily;
    LeaderboardCollection leaderboardCollection = LeaderboardCollection::Public;
    LeaderboardScoreInfo info;
    std::string failMsg;
};
struct TopScoresLoadResult {
    GooglePlayGameCode code = GooglePlayGameCode::LoginNot;
    std::string leaderboardId;
    LeaderboardTimeSpan span = LeaderboardTimeSpan::Daily;
    LeaderboardCollection leaderboardCollection = LeaderboardCollection::Public;
    std::vector<LeaderboardScoreInfo> infos;
    std::string failMsg;
};

// A game-club button of the WeChat mini-game platform.
class IWXGameClubBtn {
public:
    // Virtual so that deleting a button through this interface runs the derived destructor.
    virtual ~IWXGameClubBtn() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

// The stand-in a channel without game-club buttons hands out: every operation does nothing.
class SimpleWXGameClubBtn : public IWXGameClubBtn {
public:
    void Hide() override {}
    void Show() override {}
    void Destroy() override {}
    // Not part of IWXGameClubBtn, so it can be called only through this concrete type.
    void SetShareStyle(const std::string&, const std::string&, const std::string&) {}
};

// Told the result of a redeemed gift code.
class IOnGiftResult {
public:
    virtual ~IOnGiftResult() = default;
    virtual void OnGiftResult(bool success, int count, const std::string& productName) = 0;
};

// The program's gift-code listener: one engine-log line per result.
class RavloSdkGiftResult : public IOnGiftResult {
public:
    void OnGiftResult(bool success, int count, const std::string& productName) override;
};

// What the facade hands an adapter at creation.
class BaskSdkListener {
public:
    BaskSdkListener() = default;
    // Shared ownership lets copies of the listener reach the same receiver and keeps it alive as
    // long as one copy exists.
    explicit BaskSdkListener(std::shared_ptr<IOnGiftResult> giftResult) : _giftResult(std::move(giftResult)) {}
    void InvokeOnGiftResult(bool success, int count, const std::string& productName) {
        // A default-built listener has no receiver, and its results are dropped here.
        if (_giftResult) _giftResult->OnGiftResult(success, count, productName);
    }

private:
    std::shared_ptr<IOnGiftResult> _giftResult;
};

}  // namespace Ravlo
