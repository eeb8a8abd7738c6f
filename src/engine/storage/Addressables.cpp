/*
 * Turns addresses into asynchronous operations that are stepped once per frame. A facade call
 * builds an operation through Start and puts it on a shared pending list; AdvanceOperations later
 * calls Advance on it until it succeeds or fails, takes it off the list and then runs its
 * completions. Registered factories and template names live apart from the per-run state, so Reset
 * can empty one and leave the other. Asset operations hand out pointers into the per-run cache,
 * and scene operations wrap a load owned jointly with the scene manager's callers.
 */
#include "engine/storage/Addressables.h"

#include <algorithm>
#include <map>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/storage/Resources.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The transparent comparator std::less<> lets a string_view be looked up without building a
// std::string first.
struct Registry {
    std::map<std::string, Addressables::AssetFactory, std::less<>> assetFactories;
    std::map<std::string, std::string, std::less<>> templateAddresses;
};

// What one run holds: cleared by Reset.
struct RunState {
    // Shared ownership keeps an operation running even when the caller drops the returned handle.
    std::vector<std::shared_ptr<AddressableOperation>> pending;
    // Owns the data assets; AssetOperation holds only raw pointers to them, so ResultObject is
    // good until Reset.
    std::map<std::string, std::unique_ptr<Object>, std::less<>> loadedAssets;
    std::map<std::string, int, std::less<>> downloadFrames;
};

// A function-local static is built on first use, so registrations made during static
// initialisation do not depend on the order of source files.
Registry& R() {
    static Registry r;
    return r;
}
RunState& S() {
    static RunState s;
    return s;
}

int DownloadFramesOf(std::string_view address) {
    auto it = S().downloadFrames.find(address);
    return it == S().downloadFrames.end() ? 0 : it->second;
}

std::string InvalidKey(const std::string& address) {
    return "InvalidKeyException: No Location found for Key=" + address;
}

}  // namespace

// ---- operation

float AddressableOperation::PercentComplete() const {
    // Download and load count for half each. With 2 of 4 download steps taken and no load progress
    // this gives 0.25; with no simulated download it starts at 0.5. A failed operation reads 1
    // too, since Fail also sets done_.
    if (done_) return 1;
    float download = downloadFrames_ <= 0 ? 1.0f : static_cast<float>(downloadedSteps_) / downloadFrames_;
    return 0.5f * std::min(download, 1.0f) + 0.5f * std::clamp(loadProgress_, 0.0f, 1.0f);
}

// Steps stand in for bytes here. With no download frames the totals are 0 and Percent is set to 1
// directly, which avoids dividing by zero.
DownloadStatus AddressableOperation::GetDownloadStatus() const {
    DownloadStatus s;
    s.TotalBytes = downloadFrames_;
    s.DownloadedBytes = std::min(downloadedSteps_, downloadFrames_);
    s.IsDone = downloadFrames_ <= 0 || downloadedSteps_ >= downloadFrames_;
    s.Percent = downloadFrames_ <= 0 ? 1.0f
                                     : std::min(1.0f, static_cast<float>(downloadedSteps_) / downloadFrames_);
    return s;
}

// On a finished operation the callback runs right here in the caller's stack, not in the
// completion pass of AdvanceOperations.
void AddressableOperation::OnCompleted(std::function<void(AddressableOperation&)> fn) {
    if (done_)
        fn(*this);
    else
        completed_.push_back(std::move(fn));
}

// Reached only when await_ready saw an unfinished operation, so the handle can go straight onto
// the list; the coroutine then resumes inside the completion pass of AdvanceOperations.
void AddressableOperation::Awaiter::await_suspend(std::coroutine_handle<> h) {
    op->completed_.push_back([h](AddressableOperation&) { h.resume(); });
}

// The call that finds the count reached uses no step. With 4 frames, four calls return false and
// the fifth returns true, so loading begins in that fifth call.
bool AddressableOperation::Download() {
    if (downloadedSteps_ >= downloadFrames_) return true;
    ++downloadedSteps_;
    return false;
}

void AddressableOperation::Succeed() {
    status_ = AsyncOperationStatus::Succeeded;
    loadProgress_ = 1;
    done_ = true;
}

void AddressableOperation::Fail(std::string error) {
    status_ = AsyncOperationStatus::Failed;
    error_ = std::move(error);
    done_ = true;
    Debug::LogError(error_);
}

bool InitializationOperation::Advance() {
    Succeed();
    return true;
}

// A factory wins over a template of the same address. Both paths finish in the very step in which
// the download is over.
bool AssetOperation::Advance() {
    if (!Download()) return false;
    if (auto f = R().assetFactories.find(address_); f != R().assetFactories.end()) {
        auto& slot = S().loadedAssets[address_];
        // The factory runs only while the slot is empty, so later loads share one object. If it
        // returns null the slot stays empty and the next load calls it again.
        if (!slot) slot = f->second();
        object_ = slot.get();
        if (!object_) {
            Fail("Addressables: the asset at \"" + address_ + "\" could not be made");
            return true;
        }
        Succeed();
        return true;
    }
    // Without an alias the address itself is taken as the template name.
    std::string name = address_;
    if (auto t = R().templateAddresses.find(address_); t != R().templateAddresses.end()) name = t->second;
    if (!Templates::Has(name)) {
        Fail(InvalidKey(address_));
        return true;
    }
    template_ = Template(name);
    Succeed();
    return true;
}

// Works in two phases told apart by result_.load_: the first step after the download starts the
// load, and later steps poll it.
bool SceneOperation::Advance() {
    if (!Download()) return false;
    if (!result_.load_) {
        if (!SceneManager::HasScene(address_)) {
            Fail(InvalidKey(address_));
            return true;
        }
        result_.load_ = SceneManager::LoadSceneAsync(address_, mode_);
        if (!result_.load_) {
            Fail(InvalidKey(address_));
            return true;
        }
        result_.load_->allowSceneActivation = activateOnLoad_;
        result_.load_->priority = priority_;
        return false;
    }
    AsyncOperation& load = *result_.load_;
    // A progress of 0.9 counts as fully loaded, so 0.45 becomes 0.5. A finished load at 1 gives
    // about 1.11, which PercentComplete clamps.
    loadProgress_ = load.progress() / 0.9f;
    // A deferred load is done once it waits for activation; the activation is the caller's.
    if (load.isDone() || (!activateOnLoad_ && load.progress() >= 0.9f)) {
        Succeed();
        return true;
    }
    return false;
}

// The first step requests the unload and a later one polls it, so success takes at least two
// steps. A null request is the failure case.
bool SceneUnloadOperation::Advance() {
    if (!unload_) {
        unload_ = SceneManager::UnloadSceneAsync(scene_);
        if (!unload_) {
            Fail("Addressables: the scene \"" + address_ + "\" is not loaded and cannot be unloaded");
            return true;
        }
        return false;
    }
    if (!unload_->isDone()) return false;
    Succeed();
    return true;
}

// ---- scene instance

Scene SceneInstance::scene() const {
    return load_ ? load_->scene() : Scene();
}

// Needs an operation that has already started its load; before that there is nothing to activate
// and it throws.
SceneActivation SceneInstance::ActivateAsync() {
    if (!load_) throw InvalidOperationException("ActivateAsync: the scene operation has not loaded a scene");
    load_->allowSceneActivation = true;
    return SceneActivation(load_);
}

// ---- facade

template <class Op>
std::shared_ptr<Op> Addressables::Start(std::string_view address) {
    auto op = std::make_shared<Op>();
    op->address_ = std::string(address);
    op->startFrame_ = Time::frameCount();
    // The delay is copied at the start, so a later SetSimulatedDownloadFrames does not change
    // operations already queued.
    op->downloadFrames_ = DownloadFramesOf(address);
    S().pending.push_back(op);
    return op;
}


std::shared_ptr<InitializationOperation> Addressables::InitializeAsync() {
    return Start<InitializationOperation>("");
}

std::shared_ptr<AssetOperation> Addressables::LoadAssetAsync(std::string_view address) {
    return Start<AssetOperation>(address);
}

std::shared_ptr<SceneOperation> Addressables::LoadSceneAsync(std::string_view address, LoadSceneMode mode,
                                                             bool activateOnLoad, int priority) {
    auto op = Start<SceneOperation>(address);
    // The operation is already queued here, but it is stepped only from AdvanceOperations, so
    // these fields are set before the first Advance.
    op->mode_ = mode;
    op->activateOnLoad_ = activateOnLoad;
    op->priority_ = priority;
    return op;
}

std::shared_ptr<SceneUnloadOperation> Addressables::UnloadSceneAsync(const SceneInstance& instance,
                                                                     bool /*autoReleaseHandle*/) {
    Scene scene = instance.scene();
    // The name is copied now to serve as the address in the failure text. An invalid scene still
    // gets a queued operation rather than an immediate error.
    auto op = Start<SceneUnloadOperation>(scene.IsValid() ? scene.name() : std::string());
    op->scene_ = scene;
    return op;
}

void Addressables::RegisterAsset(std::string address, AssetFactory factory) {
    // Registering an address again replaces the factory, but an asset already cached is still
    // returned until Reset.
    R().assetFactories[std::move(address)] = std::move(factory);
}

void Addressables::RegisterTemplateAddress(std::string address, std::string templateName) {
    R().templateAddresses[std::move(address)] = std::move(templateName);
}

void Addressables::SetSimulatedDownloadFrames(std::string address, int frames) {
    S().downloadFrames[std::move(address)] = std::max(0, frames);
}

size_t Addressables::PendingCount() {
    return S().pending.size();
}

void Addressables::AdvanceOperations() {
    // Operations started during this step (by completions) wait for the next frame.
    auto ops = S().pending;
    long long frame = Time::frameCount();
    // These raw pointers stay valid after the erase below because the copied list still shares
    // ownership. That also holds if a completion calls Reset.
    std::vector<AddressableOperation*> finished;
    for (auto& op : ops) {
        // An operation started in frame 10 is first stepped in frame 11.
        if (op->done_ || op->startFrame_ >= frame) continue;
        bool done = false;
        SceneRuntime::Guarded([&] { done = op->Advance(); });
        if (done) finished.push_back(op.get());
    }
    std::erase_if(S().pending, [](const std::shared_ptr<AddressableOperation>& o) { return o->done_; });
    // Completions run last, so a continuation that starts new operations sees a settled list.
    for (auto& op : ops) {
        if (std::find(finished.begin(), finished.end(), op.get()) == finished.end()) continue;
        // Moved to a local list, so the loop does not depend on completed_ while callbacks run. A
        // callback added meanwhile runs at once, since done_ is already set.
        auto fns = std::move(op->completed_);
        op->completed_.clear();
        for (auto& f : fns) SceneRuntime::Guarded([&] { f(*op); });
    }
}

std::string Addressables::RuntimePath() { return Resources::PathOf("aa"); }

std::string Addressables::BuildPath() { return Resources::PathOf("aa"); }

void Addressables::Reset() {
    S().pending.clear();
    S().loadedAssets.clear();
    S().downloadFrames.clear();
}

}  // namespace engine
