#pragma once
// Addressable content: scenes and assets reached by address. Here the content is local: a scene
// address is a registered scene builder, an asset address a registered template or data asset.
//
// Every operation is asynchronous in the same way:
//  - it advances at the end of the frame (after the scene manager's operations), and never
//    finishes in the frame it was started in, so a caller always sees it pending at least once;
//  - an address with `SetSimulatedDownloadFrames(address, k)` spends k end-of-frame steps
//    "downloading" first (GetDownloadStatus().Percent = steps / k); with the default k = 0 the
//    download reads 1 at the first poll;
//  - an unknown address fails: Status Failed, IsDone, and an error line in the log.
// Operations are awaitable from tasks (resume when done) and take completion callbacks.
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

namespace engine {

class Object;

enum class AsyncOperationStatus { None, Succeeded, Failed };

struct DownloadStatus {
    long long TotalBytes = 0;
    long long DownloadedBytes = 0;
    bool IsDone = false;
    float Percent = 0;
};

// What every addressable operation shares.
class AddressableOperation {
public:
    virtual ~AddressableOperation() = default;

    bool IsDone() const { return done_; }
    AsyncOperationStatus Status() const { return status_; }
    float PercentComplete() const;
    DownloadStatus GetDownloadStatus() const;
    const std::string& address() const { return address_; }
    // The failure text (empty while none).
    const std::string& OperationException() const { return error_; }

    // Runs when the operation is done (at once if it already is).
    void OnCompleted(std::function<void(AddressableOperation&)> fn);

    // Awaiting goes through a small awaiter that points at the operation, so no compiler can
    // await a copy of it.
    struct Awaiter {
        AddressableOperation* op;
        bool await_ready() const { return op->done_; }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const {}
    };
    Awaiter operator co_await() { return Awaiter{this}; }

    AddressableOperation() = default;
    AddressableOperation(const AddressableOperation&) = delete;
    AddressableOperation& operator=(const AddressableOperation&) = delete;

protected:
    friend class Addressables;
    // One end-of-frame step; returns true when the operation is done.
    virtual bool Advance() = 0;
    void Succeed();
    void Fail(std::string error);

    std::string address_;
    long long startFrame_ = 0;
    int downloadFrames_ = 0;
    int downloadedSteps_ = 0;
    float loadProgress_ = 0;  // after the download
    bool done_ = false;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    std::string error_;
    std::vector<std::function<void(AddressableOperation&)>> completed_;

    // Counts one download step; true once the download is over.
    bool Download();
};

class InitializationOperation : public AddressableOperation {
protected:
    bool Advance() override;
};

// An asset by address: a template (instantiate it) or a data asset.
class AssetOperation : public AddressableOperation {
public:
    // The template of a template asset (invalid otherwise or before success).
    const Template& ResultTemplate() const { return template_; }
    // The data asset (null for a template asset or before success).
    Object* ResultObject() const { return object_; }

protected:
    friend class Addressables;
    bool Advance() override;
    Template template_;
    Object* object_ = nullptr;
};

// The activation of a deferred scene load; awaitable (resumes once the scene is active).
class SceneActivation {
public:
    explicit SceneActivation(std::shared_ptr<AsyncOperation> load) : load_(std::move(load)) {}
    bool isDone() const { return load_->isDone(); }
    AsyncOperation& operation() const { return *load_; }

    bool await_ready() const { return load_->isDone(); }
    void await_suspend(std::coroutine_handle<> h) const {
        load_->OnCompleted([h](AsyncOperation&) { h.resume(); });
    }
    void await_resume() const {}

private:
    std::shared_ptr<AsyncOperation> load_;
};

// The scene a scene operation loaded, and its activation when it was loaded deferred.
class SceneInstance {
public:
    Scene scene() const;
    // Lets a deferred load activate (at the end of a frame). Safe to call again.
    SceneActivation ActivateAsync();

private:
    friend class SceneOperation;
    std::shared_ptr<AsyncOperation> load_;
};

class SceneOperation : public AddressableOperation {
public:
    const SceneInstance& Result() const { return result_; }
    SceneInstance& Result() { return result_; }
    int priority() const { return priority_; }
    bool activateOnLoad() const { return activateOnLoad_; }

protected:
    friend class Addressables;
    bool Advance() override;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    bool activateOnLoad_ = true;
    int priority_ = 100;
    SceneInstance result_;
};

class SceneUnloadOperation : public AddressableOperation {
protected:
    friend class Addressables;
    bool Advance() override;
    Scene scene_;
    std::shared_ptr<AsyncOperation> unload_;
};

class Addressables {
public:
    // Completes (Succeeded) at the end of the next frame, whatever happened before.
    static std::shared_ptr<InitializationOperation> InitializeAsync();
    static std::shared_ptr<AssetOperation> LoadAssetAsync(std::string_view address);
    static std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view address,
                                                          LoadSceneMode mode = LoadSceneMode::Single,
                                                          bool activateOnLoad = true, int priority = 100);
    static std::shared_ptr<SceneUnloadOperation> UnloadSceneAsync(const SceneInstance& instance,
                                                                  bool autoReleaseHandle = true);

    // A data asset under an address: made at the first load and kept for the run.
    using AssetFactory = std::function<std::unique_ptr<Object>()>;
    static void RegisterAsset(std::string address, AssetFactory factory);
    // An address for a registered template (the template's own name is an address already).
    static void RegisterTemplateAddress(std::string address, std::string templateName);
    // Download steps an address spends before it loads (default 0).
    static void SetSimulatedDownloadFrames(std::string address, int frames);

    // Where a build's content catalogue and bundles are loaded from at run time and where the
    // build writes them: the "aa" folder of the data folder, for both.
    static std::string RuntimePath();
    static std::string BuildPath();

    static size_t PendingCount();
    // End-of-frame step (frame loop).
    static void AdvanceOperations();
    // Drops pending operations, loaded data assets and simulated downloads; registrations stay.
    static void Reset();

private:
    template <class Op>
    static std::shared_ptr<Op> Start(std::string_view address);
};

}  // namespace engine
