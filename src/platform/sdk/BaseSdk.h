/*
 * Declares the channel adapter interface, in which work is asked for through virtual calls and
 * most results come back through std::function arguments. Creation enters by the OnCreate overload
 * that takes a listener and goes on to the adapter's own parameterless OnCreate, so that hook can
 * already use the stored listener. The remaining operations are independent of each other here,
 * apart from a few defaults that forward to a sibling virtual so that one override serves several
 * entry points. The base keeps just two pieces of state, the listener and a handle to an HTTP
 * client that is made on demand.
 */
#pragma once
// The base of every channel adapter of the publisher SDK layer. The facade holds one adapter
// and forwards each platform operation to it; every operation here has a default answer, so a
// channel adapter overrides only what its channel's SDK offers:
//   - queries answer that nothing is available (false, zero, empty text, an empty list);
//   - operations with a failure callback call it at once, most with a short reason;
//   - login, cloud-archive set-up, the privacy configuration and the interstitials succeed at
//     once (interstitials report their close at once);
//   - everything else only writes its debug-log line.
// A few defaults reach the platform: Exit quits, GetNTP and GetIp ask the server information,
// HttpGet and HttpPost use the adapter's HTTP client, ShowToast shows the SDK's toast, and the
// device queries answer from the engine. Every callback a default calls runs before the
// operation returns. Lines go through the SDK debug log and are built only while it is on.
// Request headers and bodies are never written: the HTTP lines name the headers and give the
// body's size.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "platform/sdk/AssetDeliveryData.h"
#include "platform/sdk/ChannelName.h"
#include "platform/sdk/CloudArchiveRecords.h"
#include "platform/sdk/HttpGetSuccessResult.h"
#include "platform/sdk/RJson.h"
#include "platform/sdk/SdkRecords.h"

namespace Ravlo {

// A forward declaration is enough here because the class only holds a Handle to the client and
// returns a reference. A source file that calls into the client includes RHttpClient.h itself.
class RHttpClient;

// Several operations are overloaded: OnCreate, ShowNativeAd, DotEvent, DoEventMultiple,
// SetUserProperty and RequestAssetDelivery. By C++ name lookup, an adapter that overrides one
// overload hides its siblings for calls made through the adapter's own type, so it needs a using
// declaration to keep them. Calls through a BaseSdk reference or pointer are not affected.
class BaseSdk {
public:
    using Action = std::function<void()>;
    using Fail = std::function<void(const std::string&)>;
    using TextMap = std::map<std::string, std::string>;

    // Virtual so that deleting an adapter through a BaseSdk pointer also runs the adapter's own
    // destructor.
    virtual ~BaseSdk() = default;

    // Stores the listener, then runs the adapter's own creation. The facade calls it once.
    void OnCreate(BaskSdkListener sdkListener);
    // Hands out the member itself, not a copy: changes made through the reference change the
    // adapter's listener, and a reference kept by a caller sees the new content after
    // SetSdkListener.
    BaskSdkListener& SdkListener() { return _sdkListener; }
    // Replaces the whole listener. It takes the argument by value and moves it in, so a caller
    // that passes a temporary pays for no copy.
    void SetSdkListener(BaskSdkListener listener) { _sdkListener = std::move(listener); }
    // The adapter's HTTP client, made at the first use on an object kept across scene loads.
    RHttpClient& HttpClient();

    // --- creation and login
    virtual void OnCreate() = 0;
    // Pure, like the parameterless OnCreate: an adapter that leaves either undefined stays
    // abstract and cannot be created. There is no default to call success or fail, so each adapter
    // has to see to that itself.
    virtual void InitSdk(Action success, Action fail) = 0;
    virtual void LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action fail);
    virtual void Login(Action success, Action fail);

    // --- advertisements
    virtual void ShowVideo(const std::string& sceneName, Action success, Action fail);
    // The default false matches ShowVideo, whose default calls fail. An adapter that can show
    // videos overrides both; otherwise a caller that asks here first would not go on to ShowVideo.
    virtual bool HasVideo();
    virtual bool IsClickTriggerVideo();
    virtual bool HasInters();
    // One of the few queries whose default is yes. It therefore does not tell whether an
    // interstitial is there to show; HasInters is the separate question for that.
    virtual bool CanShowInters();
    virtual void ShowInters(const std::string& scene, Action onClose);
    // The default writes its three log lines first, then runs onShow, then onClose. An empty
    // onShow is skipped and onClose still runs, so a caller that waits for the close before going
    // on is not held up on a channel without interstitials.
    virtual void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose);
    virtual void ShowBanner(BannerType bannerType);
    virtual void HideBanner();
    virtual bool HasBigNative();
    virtual void HideBigNative();
    virtual void ShowBigNative(const std::string& scene);
    virtual bool HasNative();
    virtual void ShowNativeAd(const std::string& scene);
    virtual void ShowNativeAd(const std::string& scene, Action onClose);
    virtual void HideNative();
    virtual void ShowFloatIconAd(float posX, float posY);
    virtual void HideFloatIcon();
    virtual bool GetTemplateAdFlag();
    virtual void ShowTemplateAd(const std::string& scene);
    virtual void HideTemplateAd();
    virtual bool GetNativeIconFlag();
    virtual void ShowNativeIcon(const std::string& scene, float spx, float spy);
    virtual void HideNativeIcon();
    virtual bool GetNativeIcon2Flag();
    virtual void ShowNativeIcon2(const std::string& scene, float spx, float spy);
    virtual void HideNativeIcon2();
    virtual bool GetBlockFlag();
    virtual void ShowBlock(const std::string& scene);
    virtual void HideBlock();
    virtual bool GetPatchAdFlag();
    virtual void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                             float widthNormalize, float heightNormalize);
    virtual void HidePatchAd();

    // --- exit, review, channel and device information
    virtual bool IsSupportExitRetention();
    virtual void PopUpExitRetention();
    // Answers yes by default, in step with Exit, whose default really does ask the engine to quit.
    virtual bool HasExit();
    virtual void Exit();
    // The default is ChannelName::Unknown, so an adapter has to override this for callers to tell
    // its channel from others.
    virtual ChannelName GetChannelName();
    virtual bool HasGameCounsel();
    virtual void OpenReview();
    virtual void OpenNativeReview();
    virtual void OpenStore(const std::string& pkm);
    // The default answer is the text "unknown", not an empty string, so a check for emptiness does
    // not detect a missing country.
    virtual std::string GetNetWorkCountryIso();
    virtual DeviceType GetDeviceType();
    // Without a connection the answer is NO and no log line is written, even with the log on. A
    // carrier connection gives UnKnown, because the engine's reachability value says only that a
    // carrier network is used, not which kind.
    virtual NetworkType GetNetworkType();
    // The default is the engine's device identifier, not empty text. Under it, two accounts on one
    // device share the same id, so it must not be taken as proof of a login.
    virtual std::string GetSDKUserID();
    virtual std::string GetSdkUID();
    virtual std::string GetSDKUserPicUrl();
    virtual std::string GetDeviceUniqueID();
    virtual engine::Vector2 GetMiniGameScreenSize();

    // --- recording, customer service, shortcut and common use
    virtual bool CanRecord();
    virtual bool StartRecord();
    virtual bool StopRecord();
    virtual float GetRecordDuration();
    virtual bool CanShareRecord();
    // The default refuses through fail with "no support" and has no use for success or cancel.
    // Callers may pass empty functions for the three callbacks; the log line with title and topics
    // is still written.
    virtual void ShareRecord(Action success, Fail fail, Action cancel, const std::string& title,
                             const std::vector<std::string>& topics);
    virtual void ClearRecord();
    virtual void OpenCustomerServiceConversation(Action success, Action fail);
    virtual bool HasCustomerServiceConversation();
    virtual void OpenCustomerService(Action success, Action fail);
    virtual bool HasCustomerService();
    virtual bool IsSupportShortcut();
    virtual void CreateShortcut(Action success, Action fail);
    virtual bool IsSupportCommonUse();
    virtual void AddCommonUse(Action success, Action fail);

    // --- gift codes, events and user properties
    virtual void Gift(const std::string& giftCode);
    virtual bool CanGift();
    virtual void DotEvent(const std::string& eventName, const std::string& field, const std::string& value,
                          EventLevel level);
    // The overload is picked from the argument type. An int64_t or a double value converts equally
    // well to int and to float, so such a call is ambiguous and does not compile; cast the value,
    // or write 2.5f instead of 2.5.
    virtual void DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level);
    virtual void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
    // Here the level comes before the values, while the KVItems form of DoEventMultiple takes it
    // last; the vector form of DoEventMultiple has no level at all.
    virtual void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                          const std::vector<RValue>& keyValues);
    virtual void DoEventMultiple(const std::string& eventName, const std::vector<RValue>& keyValues);
    virtual void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
    virtual void SetUserProperty(const std::vector<RValue>& data);
    virtual void SetUserProperty(const KVItems& items);
    virtual void TrackUserProperty(const KVItems& items);
    // The default's log line prints the items as a JSON object with their values, for example
    // {"n":3,"s":"a\"b"}. Unlike request headers, item values therefore do show up in the log
    // while it is on.
    virtual void Track(const std::string& eventName, const KVItems& items, EventLevel level);
    virtual void TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level);

    // --- sharing, game club, share tasks and ranking
    virtual void Share(const RJsonObject& shareParams, std::function<void(const RJsonObject&)> success,
                       std::function<void(int, const std::string&)> fail, Action cancel);
    // Unlike the other callbacks of this class, callback returns a value: an implementation hands
    // it one JSON object and needs the object it gives back, so an empty function cannot stand in
    // for it.
    virtual void OnShareMessage(std::function<RJsonObject(const RJsonObject&)> callback,
                                std::function<void(const RJsonObject&)> success,
                                std::function<void(int, const std::string&)> fail, Action cancel);
    virtual void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                          Action result);
    virtual void SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId);
    virtual void ShareAppWithQuery(const std::string& title, const std::string& imageUrl,
                                   const std::string& imageUrlId, const std::string& query, Action success);
    virtual void ShareAppWithTask(const std::string& title, const std::string& imageUrl,
                                  const std::string& imageUrlId, const std::string& taskId, const std::string& ext,
                                  Action success);
    // The default returns a real button object, not null, whose Show, Hide and Destroy can be
    // called. Callers can thus use the result without first asking whether the channel has such a
    // button.
    virtual std::shared_ptr<IWXGameClubBtn> CreateWXGameClubButton(int left, int top, int width, int height,
                                                                   const std::string& imageUrl);
    virtual void GetWxGameClubData(const std::vector<std::pair<int64_t, std::string>>& dataTypeList,
                                   std::function<void(const std::vector<GameClubDataByType>&)> success, Fail fail);
    virtual void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                                 Action success, Fail fail);
    virtual void GetShareTaskDetail(const std::string& taskId,
                                    std::function<void(const std::vector<ShareTaskDetailInfo>&)> success, Fail fail);
    virtual void GetRankData(const RankData& rankData,
                             std::function<void(const std::vector<RankResponseInfo>&)> success, Fail fail);
    virtual void UploadUserRankData(const UpScore& upScore, Action success, Fail fail);

    // --- remote configuration, HTTP, toast, cloud archive, game archive, switches, server info
    virtual void RequestRemoteConfig(Fail complete);
    // The default forwards to the virtual RequestRemoteConfig, so an adapter that overrides only
    // that one answers both. Fail is used here merely as the type of a function taking one string:
    // complete receives the configuration text, "" when there is none, and not an error.
    virtual void RequestRemoteConfigMulti(Fail complete);
    virtual void RequestCampaignType(Fail complete);
    virtual void RequestAttributionInfo(Fail complete);
    // The request runs through HttpClient(), and its reply may arrive in a later frame. Whatever
    // the callbacks capture by reference has to outlive this call.
    virtual void HttpPost(const std::string& url, const std::string& data,
                          std::function<void(const HttpPostSuccessResult&)> success, Fail fail,
                          const TextMap& header, int timeOut);
    // The HTTP status decides which callback runs. A 204 without a body is a success with empty
    // Data and StatusCode 204, while a 404 goes to fail with the status line, "HTTP/1.1 404 Not
    // Found".
    virtual void HttpGet(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success, Fail fail,
                         const TextMap& header, int timeOut);
    virtual int ShowToast(const std::string& text, bool blocksRaycasts, float duration);
    // Success here does not mean that an archive exists: with the defaults, set-up succeeds while
    // CloudArchive_GetKeys and CloudArchive_GetData still refuse with "no support".
    virtual void CloudArchive_Initialize(Action success, Fail fail);
    virtual void CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, Fail fail);
    virtual void CloudArchive_GetData(const std::string& key,
                                      std::function<void(const CloudArchiveGetDateResult&)> success, Fail fail);
    // There is no callback, so the caller is not told whether the content was kept. The default
    // only logs, which means the content is dropped.
    virtual void CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content);
    virtual void CloudArchive_UploadSync();
    // The game-archive, share-task and sidebar defaults give the reason "not support", whereas
    // recording, ranking, game-club data and cloud archive give "no support". Code that compares
    // the text has to accept both.
    virtual void GetGameArchive(std::function<void(const std::string&, bool)> success, Fail fail);
    virtual void SyncGameArchive(const std::string& archive, Action success, Fail fail);
    virtual void ClearGameArchive(Action success, Fail fail);
    virtual bool GetAdSwitchByKey(const std::string& key);
    virtual bool IsSeaApp();
    // The value given to success is in seconds: a server reply with 1767000000 seconds and
    // 1767000000000 milliseconds yields 1767000000.
    virtual void GetNTP(std::function<void(int64_t)> success, Fail fail);
    // Both callbacks have the type Fail because each takes one string; success receives the
    // address as text.
    virtual void GetIp(Fail success, Fail fail);

    // --- more games and side bar
    virtual bool HasMoreGame();
    virtual void OpenMoreGame();
    virtual bool GetSpecialGameSwitch();
    virtual bool IsEnterFromSidebar();
    virtual bool IsSupportSidebar();
    virtual void NavigateToSidebar(Action success, Fail fail);

    // --- packaged assets, privacy, settings, vibration, feature list, rank lists, asset
    // delivery and device information
    virtual std::vector<std::string> GetAAAndroidBundleFiles();
    virtual std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);
    virtual void ShowPrivacy();
    virtual void ShowUserAgreement();
    // callback is not an error path despite its type. The default calls it with "agreePrivacy", so
    // a caller waiting for consent goes on at once on channels without a privacy dialog.
    virtual void SetPrivacyConfig(bool hasPrivacy, bool onlyPrivacy, Fail callback);
    virtual void SetPrivacyCompany(const std::string& company);
    virtual bool IsEURegion();
    virtual void GetGameJson(const std::string& matchVersion, Fail onDataReceived);
    virtual bool IsSupportPrivacyBtn();
    virtual void OpenWifiSettings();
    virtual void OpenPhoneSettings();
    virtual void PhoneVibrate(const std::string& type);
    virtual void GetFeatureWhitelist(std::function<void(const std::vector<std::string>&)> success, Action fail);
    // One callback carries both outcomes, so the caller has to read the bool. The default passes
    // false together with a text saying that the operation is empty.
    virtual void SetImRankData(const ImRankData& imRankData, std::function<void(bool, const std::string&)> action);
    virtual void ShowImRankList(const ImRankListInfo& imRankListInfo,
                                std::function<void(bool, const std::string&)> action);
    using DeliveryAction = std::function<void(const std::string&, const AssetDeliveryData&)>;
    // The other two overloads end up in this one, so overriding it alone covers the three. The
    // list form drops blank names and joins the rest with a semicolon: {"a", " ", "b"} asks for
    // "a;b", and a list of blanks asks for "".
    virtual void RequestAssetDelivery(const std::string& packName, DeliveryAction action);
    // Absent names (nullopt) ask for "".
    virtual void RequestAssetDelivery(const std::optional<std::vector<std::string>>& packNames,
                                      DeliveryAction action);
    // Differs from the first overload only in the callback's second parameter, which is plain text
    // here. Passing nullptr as the action with a single name is therefore ambiguous and does not
    // compile.
    virtual void RequestAssetDelivery(const std::string& packName,
                                      std::function<void(const std::string&, const std::string&)> action);
    virtual std::string GetAssetPath(const std::string& packName);
    virtual void RemovePack(const std::string& packName);
    virtual void CancelPack(const std::string& packName);
    // The default fills GAID with the engine's device identifier, the same value that GetSDKUserID
    // gives.
    virtual DeviceInfo GetDeviceInfo();

    // --- safe area, reward interstitial, Google Play Games, push, cross promotion, version
    // update, subscription messages, feed direct play and mini-game lifecycle
    virtual engine::Rect GetSafeArea();
    virtual void ShowRewardInters(const std::string& sceneName, Action success, Action fail);
    virtual bool HasRewardInters();
    // Success and failure share one callback, so the caller has to look at the result's code. The
    // default answers code 2000 with "login no pass"; IsAuthenticatedGooglePlayGame answers 1009
    // with "no login".
    virtual void LoginGooglePlayGame(std::function<void(const LoginGooglePlayGameResult&)> callback);
    virtual void IsAuthenticatedGooglePlayGame(std::function<void(const LoginGooglePlayGameResult&)> callback);
    virtual void LoadSnapshot(std::function<void(const LoadSnapshotResult&)> callback);
    virtual void SaveSnapshot(const std::string& data, std::function<void(const SaveSnapshotResult&)> callback);
    virtual void SubmitScore(const std::string& leaderboardId, int64_t score);
    virtual void ShowLeaderboard(const std::string& leaderboardId);
    virtual void LoadCurrentPlayerLeaderboardScore(
        const std::string& leaderboardId, LeaderboardTimeSpan span, LeaderboardCollection leaderboardCollection,
        std::function<void(const CurrentPlayerLeaderboardScoreLoadResult&)> callback);
    virtual void LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span,
                               LeaderboardCollection leaderboardCollection, int maxResults, bool forceReload,
                               std::function<void(const TopScoresLoadResult&)> callback);
    virtual void ShowAchievements();
    virtual void UnlockAchievement(const std::string& achievementId);
    virtual void IncrementAchievement(const std::string& achievementId, int incrementValue);
    virtual bool IsRequirePushPermission();
    virtual void OpenPush();
    virtual std::string GetPushRewardMessage(const std::string& key);
    virtual std::vector<CrossInfo> GetCrossList(const std::string& type, int count);
    virtual void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId);
    virtual std::string GetCrossRewardMessage(const std::string& key);
    virtual bool IsAvailableNewVersion();
    virtual void StartUpdateNewVersion();
    virtual void RequestSubscribeMessage(const std::vector<std::string>& tmplIds,
                                         std::function<void(const TextMap&)> success,
                                         std::function<void(int, const std::string&)> fail);
    // The default is a null pointer, so check the result before using it.
    virtual std::shared_ptr<FeedDirectPlayInfo> GetLaunchInfoForFeedDirectPlay();
    virtual void ReportGameReadyForFeedDirectPlay(int64_t costTimeMs);
    using FeedFail = std::function<void(int, const std::string&)>;
    virtual void CheckSubscribeStatusForFeedDirectPlay(FeedDirectPlayInfo::GameScene scene, bool isAllScene,
                                                       std::function<void(bool)> success, FeedFail failed);
    virtual void RequestSubscribeForFeedDirectPlay(FeedDirectPlayInfo::GameScene scene,
                                                   const std::vector<std::string>& contentIds, bool isAllScene,
                                                   std::function<void(bool)> success, FeedFail failed);
    virtual void StoreFeedDataForFeedDirectPlay(FeedDirectPlayInfo::GameScene scene, const std::string& contentId,
                                                int status, const std::string& rightValue,
                                                const std::string& operatorType, const std::string& leftValue,
                                                const std::string& extra, Action success, FeedFail failed);
    virtual void SetInOutCallback(Fail callback);
    // The default is nullopt, which lets a caller tell a channel without launch options from one
    // whose options are an empty object.
    virtual std::optional<RJsonObject> GetLaunchOptionsSync();
    virtual void OnMiniGameShow(std::function<void(const RJsonObject&)> callback);
    virtual void OnMiniGameHide(std::function<void(const RJsonObject&)> callback);

private:
    // A handle and not a raw pointer, because the engine can destroy the client's object behind
    // the adapter's back. HttpClient() then finds the handle dead and makes a new client.
    engine::Handle<RHttpClient> _httpClient;
    // Held by value and default-constructed until OnCreate or SetSdkListener fills it.
    BaskSdkListener _sdkListener;
};

}  // namespace Ravlo
