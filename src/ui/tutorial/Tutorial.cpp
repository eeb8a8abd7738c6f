/*
 * Runs guided tutorial steps from a saved position. ShowTutorialAsync passes over steps already
 * shown, waits, hooks the step's Begin and Finish to its events and fires the start event. The
 * step then lifts a control onto the panel's highlight socket and points the hand at it. Ending
 * comes from a provider call, a timer, a button or a custom event, and goes through EndTutorial,
 * which fires the finish event, advances the saved number and may show the next step. The saved
 * number and the per-step shown flags live in preferences, so they must be written before the next
 * step is chosen.
 */
#include "ui/tutorial/Tutorial.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "engine/storage/PlayerPrefs.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/RemoteDataController.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {

using Saves::PlayerPrefsExtension;

namespace {
// Accepts a null object, and calls SetActive only on a real change of state.
void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

// --- panel

void TutorialView::SetCanvasEnabled(bool enabled) {
    // The raycaster goes with the canvas, so a hidden panel does not take the taps meant for the
    // menu under it.
    if (_canvas) _canvas->SetEnabled(enabled);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(enabled);
}

bool TutorialView::CanvasEnabled() const { return _canvas && _canvas->enabled(); }

void TutorialView::ShowTutorial() {
    SetCanvasEnabled(true);
    Show(_backPanel, true);
}

void TutorialView::CloseTutorial() { SetCanvasEnabled(false); }

// For a step that points at something without dimming the menu. The back panel stays off until
// DisableTutorialPanel or ShowTutorial switches it on again.
void TutorialView::EnableTutorialWithoutBackPanel() {
    SetCanvasEnabled(true);
    Show(_backPanel, false);
    Show(_hand, true);
}

void TutorialView::DisableTutorialPanel() {
    // Puts the back panel back on for the next highlight: SetItemToTutorialPanel enables only the
    // canvas, so a panel left off here would stay off.
    Show(_backPanel, true);
    SetCanvasEnabled(false);
}

engine::Animation* TutorialView::HandAnimation() const {
    return _hand ? _hand->GetComponent<engine::Animation>() : nullptr;
}

// The hand's own clip is disabled before the panel's animation plays, and the hand goes back to
// its released sprite. StopTutorialShopHand undoes this.
void TutorialView::ShowTutorialShopHand() {
    if (engine::Animation* a = HandAnimation()) a->SetEnabled(false);
    if (_hand)
        if (auto* e = _hand->GetComponent<HandAnimationEvent>()) e->OnHandRelease();
    if (_tutorialAnimation) _tutorialAnimation->Play();
}

void TutorialView::StopTutorialShopHand() {
    if (_tutorialAnimation) _tutorialAnimation->Stop();
    if (engine::Animation* a = HandAnimation()) a->SetEnabled(true);
    if (!_hand) return;
    // Stopping a clip leaves what it animated at the last frame, so the tilt and the image's full
    // white are set again by hand.
    _hand->transform()->SetLocalEulerAngles(engine::Vector3(4.45f, 0, 32.3f));
    if (_hand->transform()->childCount() > 0)
        if (auto* image = _hand->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>())
            image->color = engine::Color(1, 1, 1, 1);
}

// --- step

std::string TutorialBase::ShowedBeforeKey() const {
    // The parts are joined without separators: an object "Step1" with class
    // "PistolUpgradeTutorial" and HashCode 0 gives
    // "IsTutorialShowedBeforeStep1PistolUpgradeTutorial90". Renaming the object or changing any
    // part makes a new key, so players would see the step again.
    return engine::Format("IsTutorialShowedBefore{0}{1}{2}{3}", gameObject()->name(), ClassName(),
                          PublicSettingsCount, HashCode);
}

int TutorialBase::IsTutorialShowedBefore() const { return PlayerPrefsExtension::GetInt(ShowedBeforeKey(), 0); }
void TutorialBase::IsTutorialShowedBefore(int value) { PlayerPrefsExtension::SetInt(ShowedBeforeKey(), value); }

void TutorialBase::PlayTutorialSound() {
    if (_sounds) _sounds->PlaySoundController();
}

// Must run before the control is moved: it reads the local position of the holder's first child,
// which OnTutorialPanelClose() puts back later.
void TutorialBase::SetItemToTutorialPanel(engine::Transform* item) {
    if (_tutorialView) _tutorialView->SetCanvasEnabled(true);
    _savedSocket = item;
    if (item && item->childCount() > 0) _savedLocalPosition = item->GetChild(0)->localPosition();
}

// Lifts the holder's first child, not the holder, which stays in the menu as the place to return
// to. If the holder is null or empty nothing is lifted, but the hand and the sound still come.
void TutorialBase::NextTutorial(engine::Transform* holder, engine::Vector3 handOffset) {
    if (holder && holder->childCount() > 0 && _tutorialView && _tutorialView->_highlightCanvasSocket) {
        engine::Transform* child = holder->GetChild(0);
        SetItemToTutorialPanel(holder);
        child->SetParent(_tutorialView->_highlightCanvasSocket, true);
    }
    SetHandPosition(handOffset);
    PlayTutorialSound();
}

// Lifts the item itself. Its former parent is not remembered here, so a caller that wants it back
// passes that parent to OnTutorialPanelClose(parent).
void TutorialBase::NextTutorialWithoutSocked(engine::Transform* item, engine::Vector3 handOffset) {
    SetItemToTutorialPanel(item);
    if (item && _tutorialView && _tutorialView->_highlightCanvasSocket)
        item->SetParent(_tutorialView->_highlightCanvasSocket, true);
    SetHandPosition(handOffset);
    PlayTutorialSound();
}

void TutorialBase::NextTutorialWithSockedDelay(engine::Transform* holder, engine::Vector3 handOffset, float delay) {
    // The arguments wait in fields until AfterInvoke reads them, so the holder has to outlive the
    // delay.
    _savedSocked = holder;
    _handPostion = handOffset;
    BlockInput();
    Invoke("AfterInvoke", [this] { AfterInvoke(); }, delay);
}

void TutorialBase::NextTutorialWithoutSockedDelay(engine::Transform* item, engine::Vector3 handOffset) {
    _savedSocked = item;
    _handPostion = handOffset;
    BlockInput();
    Invoke("AfterInvokeWithoutSocked", [this] { AfterInvokeWithoutSocked(); }, HighlightDelaySeconds);
}

// Input comes back only after the control is on the highlight layer, so a tap cannot land on it
// halfway. The default delay of 0.6 s ends well before the 2 s limit of the block.
void TutorialBase::AfterInvoke() {
    NextTutorial(_savedSocked, _handPostion);
    UnblockInput();
}

void TutorialBase::AfterInvokeWithoutSocked() {
    NextTutorialWithoutSocked(_savedSocked, _handPostion);
    UnblockInput();
}

// Lifts the holder's first child like NextTutorial, but without moving the hand or playing the
// sound.
void TutorialBase::JustShowDarkPanel(engine::Transform* holder) {
    if (!holder || holder->childCount() == 0) return;
    engine::Transform* child = holder->GetChild(0);
    SetItemToTutorialPanel(holder);
    if (_tutorialView && _tutorialView->_highlightCanvasSocket)
        child->SetParent(_tutorialView->_highlightCanvasSocket, true);
}

void TutorialBase::SetHandPosition(engine::Vector3 offset) {
    if (!_tutorialView || !_tutorialView->_hand) return;
    engine::GameObject* hand = _tutorialView->_hand;
    Show(hand, true);
    if (engine::Animation* a = _tutorialView->HandAnimation()) a->Play();
    engine::Transform* socket = _tutorialView->_highlightCanvasSocket;
    engine::Vector3 at = offset;
    // The offset is relative to the lifted control: a control at (100, 50, 3) with offset (10, -5,
    // 0) puts the hand at (110, 45, 3). With nothing on the socket the offset itself is used as a
    // world position.
    if (socket && socket->childCount() > 0) at = socket->GetChild(0)->position() + offset;
    hand->transform()->SetPosition(at);
    engine::Vector3 local = hand->transform()->localPosition();
    // Flattens the hand into its parent's plane, since the control's world depth came along with
    // its position.
    local.z = 0;
    hand->transform()->SetLocalPosition(local);
    _handSavePosition = local;
    SetHandDefaultRotate();
}

// For a control that stays where it is in the menu: the caller gives the full world position, and
// neither the local depth nor _handSavePosition is touched.
void TutorialBase::SetHandPositionWithoutHightLightCanvas(engine::Vector3 worldPosition) {
    if (!_tutorialView || !_tutorialView->_hand) return;
    Show(_tutorialView->_hand, true);
    if (engine::Animation* a = _tutorialView->HandAnimation()) a->Play();
    _tutorialView->_hand->transform()->SetPosition(worldPosition);
    SetHandDefaultRotate();
}

void TutorialBase::SetHandDefaultRotate() {
    if (_tutorialView && _tutorialView->_hand)
        _tutorialView->_hand->transform()->SetLocalEulerAngles(engine::Vector3(0, 0, 32));
}

void TutorialBase::SetHandRotated() {
    if (_tutorialView && _tutorialView->_hand)
        _tutorialView->_hand->transform()->SetLocalEulerAngles(engine::Vector3(0, 0, 130));
}

void TutorialBase::OnTutorialPanelClose() {
    if (!_tutorialView || !_tutorialView->_highlightCanvasSocket) return;
    engine::Transform* socket = _tutorialView->_highlightCanvasSocket;
    // Nothing is lifted, so there is nothing to give back; the canvas and the hand are left as
    // they are.
    if (socket->childCount() == 0) return;
    engine::Transform* child = socket->GetChild(0);
    if (_savedSocket) {
        child->SetParent(_savedSocket, true);
        child->SetAsLastSibling();
        if (_savedSocket->childCount() > 0) _savedSocket->GetChild(0)->SetLocalPosition(_savedLocalPosition);
    }
    if (engine::Animation* a = _tutorialView->HandAnimation()) a->Stop();
    _tutorialView->SetCanvasEnabled(false);
    Show(_tutorialView->_hand, false);
}

// Gives the control to a parent chosen by the caller and keeps its world position; the saved local
// position is not used. With a null parent the control stays on the socket, though the panel is
// still hidden.
void TutorialBase::OnTutorialPanelClose(engine::Transform* parent) {
    if (!_tutorialView || !_tutorialView->_highlightCanvasSocket) return;
    engine::Transform* socket = _tutorialView->_highlightCanvasSocket;
    if (socket->childCount() == 0) return;
    engine::Transform* child = socket->GetChild(0);
    if (parent) child->SetParent(parent, true);
    if (engine::Animation* a = _tutorialView->HandAnimation()) a->Stop();
    _tutorialView->SetCanvasEnabled(false);
    Show(_tutorialView->_hand, false);
}

// Input is released before the step ends, because EndTutorial may go straight on to the next step.
void TutorialBase::OnTutorialStageFinish() {
    UnblockInput();
    if (TutorialProvider) TutorialProvider->EndTutorial();
}

// Saves the step as done while it is still running, so leaving the menu before its last click does
// not bring it back. It does not end the step.
void TutorialBase::OnMainTaskResolved() {
    if (TutorialProvider) TutorialProvider->MarkCurrentTutorialPermanentStateAsEnded();
}

// Ends the step like OnTutorialStageFinish, but leaves an input block in place.
void TutorialBase::CallTutorialProviderEndTutorial() {
    if (TutorialProvider) TutorialProvider->EndTutorial();
}

void TutorialBase::BlockInput() {
    if (!TutorialProvider) return;
    if (auto* blocker = TutorialProvider->gameObject()->GetComponent<IMenuInputBlocker>()) {
        blocker->DisableButtonInteraction();
        // A block lifts itself after a while, whatever happens to the step.
        engine::Handle<::Tolvern::TutorialProvider> provider(TutorialProvider);
        // The timer runs on the provider and not on the step, so the release does not depend on
        // the step still being there. The handle covers the provider itself being destroyed
        // meanwhile.
        TutorialProvider->Invoke("UnblockMenuInput", [provider] {
            if (!provider) return;
            if (auto* b = provider->gameObject()->GetComponent<IMenuInputBlocker>()) b->EnableButtonInteraction();
        }, InputBlockSeconds);
    }
}

void TutorialBase::UnblockInput() {
    if (!TutorialProvider) return;
    if (auto* blocker = TutorialProvider->gameObject()->GetComponent<IMenuInputBlocker>())
        blocker->EnableButtonInteraction();
}

void TutorialBase::EndHandler() {
    if (TutorialProvider) TutorialProvider->EndTutorial();
}

void TutorialBase::AddEndingSubscriptions() {
    // Clearing first keeps a second call from subscribing the handler twice. The OnProvider and
    // OnTimer modes need no subscription.
    RemoveEndingSubscriptions();
    if (EndMode == TutorialEndMode::OnCustomEvent) {
        _endToken = FinishCustomEvent.AddListener(this, &TutorialBase::EndHandler);
        _endSubscribed = true;
    } else if (EndMode == TutorialEndMode::OnButton && ButtonToEndTutorial && TutorialProvider) {
        _buttonToken = ButtonToEndTutorial->onClick.AddListener(this, &TutorialBase::EndHandler);
        // The button is remembered so that removal reaches the one subscribed to, even if
        // ButtonToEndTutorial is changed in between.
        _subscribedButton = ButtonToEndTutorial;
        _endSubscribed = true;
    }
}

void TutorialBase::RemoveEndingSubscriptions() {
    if (!_endSubscribed) return;
    _endSubscribed = false;
    if (EndMode == TutorialEndMode::OnCustomEvent) FinishCustomEvent.RemoveListener(_endToken);
    if (_subscribedButton) _subscribedButton->onClick.RemoveListener(_buttonToken);
    _subscribedButton = nullptr;
}

// --- sequencer

int TutorialProvider::CurrentTutorialNumber() const { return PlayerPrefsExtension::GetInt(TutorialNumberKey, 0); }
void TutorialProvider::CurrentTutorialNumber(int value) { PlayerPrefsExtension::SetInt(TutorialNumberKey, value); }
int TutorialProvider::TutorialFinishedNumber() const {
    return PlayerPrefsExtension::GetInt(TutorialFinishedNumberKey, 0);
}
void TutorialProvider::TutorialFinishedNumber(int value) {
    PlayerPrefsExtension::SetInt(TutorialFinishedNumberKey, value);
}

// The steps need their provider pointer before they can block input or end themselves. The current
// step is only chosen here, not shown.
void TutorialProvider::Start() {
    for (TutorialBase* t : Tutorials)
        if (t) t->TutorialProvider = this;
    InitializeTutorial();
}

void TutorialProvider::FixedUpdate() {
    // The mirrors are read again only when a read could answer differently: after a write, an
    // open or a close of the store, or always while the cloud copy (which changes on its own)
    // answers reads.
    const uint64_t generation = engine::PlayerPrefs::Generation();
    const bool copyAnswers = !PlayerPrefsExtension::IsTestOrKov() && Saves::RemoteDataController::IsRemoteDataSuccess &&
                             Saves::RemoteDataController::CopyInUse() != nullptr;
    if (generation == _numbersGeneration && !copyAnswers) return;
    _tutorialNumber = CurrentTutorialNumber();
    _tutorialFinishNumber = TutorialFinishedNumber();
    // Stores the generation taken before the reads, so a write made in between still differs on
    // the next tick and causes another read.
    _numbersGeneration = generation;
}

void TutorialProvider::InitializeTutorial() {
    if (Tutorials.empty()) {
        CurrentTutorial = nullptr;
        return;
    }
    int n = CurrentTutorialNumber();
    if (n < 0 || n > LastIndex() || !Tutorials[static_cast<size_t>(n)]) {
        // A stored number from another build or an edited store: go on from the first step the
        // player has not seen, rather than failing the menu.
        int first = LastIndex();
        // With seven steps, a saved 9 and steps 0 to 2 already shown, this picks step 3. If all
        // were shown, the last index set above stands.
        for (int i = 0; i <= LastIndex(); ++i)
            if (Tutorials[static_cast<size_t>(i)] && Tutorials[static_cast<size_t>(i)]->IsTutorialShowedBefore() == 0) {
                first = i;
                break;
            }
        engine::Debug::LogWarning(engine::Format(
            "The saved tutorial number {0} is outside the {1} steps: step {2}, the first not shown yet, is current", n,
            static_cast<int>(Tutorials.size()), first));
        n = first;
        CurrentTutorialNumber(n);
    }
    CurrentTutorial = Tutorials[static_cast<size_t>(n)];
}

void TutorialProvider::ShowTutorial() { ShowTutorialAsync().Forget(); }

engine::Task<> TutorialProvider::ShowTutorialAsync() {
    engine::Handle<TutorialProvider> self(this);
    if (!CurrentTutorial || !CurrentTutorial->IsCanShow()) co_return;
    // MoveNext stops at the last step even when that one was shown too, hence the second check:
    // still shown means nothing is left to play.
    if (CurrentTutorial->IsTutorialShowedBefore() > 0) MoveNext();
    if (CurrentTutorial->IsTutorialShowedBefore() > 0) co_return;
    const int n = CurrentTutorialNumber();
    int wait;
    // If the current step has ended, this waits the next step's start delay before moving on;
    // otherwise about one frame, as 0.016 s gives 16 ms. The chosen step's own delay follows
    // below, so a next step with a delay of 2 s appears after 2002 + 2000 ms.
    if (n + 1 < static_cast<int>(Tutorials.size()) && Tutorials[static_cast<size_t>(n + 1)]->TimeToStartTutorial > 0 &&
        CurrentTutorial->IsEnded())
        wait = static_cast<int>(Tutorials[static_cast<size_t>(n + 1)]->TimeToStartTutorial * 1001);
    else
        wait = static_cast<int>(engine::Time::deltaTime() * 1000);
    co_await engine::Delay(wait);
    // The scene may have closed during the wait, so the provider is checked before any member is
    // used.
    if (!self) co_return;
    if (CurrentTutorial && CurrentTutorial->IsEnded()) MoveNext();
    if (!CurrentTutorial) co_return;
    // MoveNext cannot go beyond the last step, so an ended last step means the tutorial is over.
    if (CurrentTutorial->IsEnded() && CurrentTutorialNumber() == LastIndex()) co_return;
    const int start = static_cast<int>(CurrentTutorial->TimeToStartTutorial * 1000);
    co_await engine::Delay(start);
    if (!self || !CurrentTutorial) co_return;
    // Has to come before the start event, since it adds the listener that calls Begin.
    CreateStepObject();
    CurrentTutorial->OnStartEvent.Invoke();
    StartLifetime(CurrentTutorial);
}

void TutorialProvider::StartNextIteration() {
    CurrentTutorialNumber(0);
    InitializeTutorial();
    ShowTutorialAsync().Forget();
}

// Goes back to the first step without showing it, unlike StartNextIteration.
void TutorialProvider::PickFirstTutorial() {
    CurrentTutorialNumber(0);
    InitializeTutorial();
}

// Moves on at least one step, then past those ended or already shown, saving the number each time.
// With seven steps it stops at index 6 at the latest, whatever that step's state.
void TutorialProvider::MoveNext() {
    while (true) {
        const int n = CurrentTutorialNumber();
        if (n > static_cast<int>(Tutorials.size()) - 2) return;
        CurrentTutorialNumber(n + 1);
        CurrentTutorial = Tutorials[static_cast<size_t>(n + 1)];
        if (!(CurrentTutorial->IsEnded() || CurrentTutorial->IsTutorialShowedBefore() > 0)) return;
    }
}

namespace {
// A step that is a template (not live in the scene) runs as a copy made at its pose.
TutorialBase* LiveStep(TutorialBase* step) {
    if (!step || step->isActiveAndEnabled()) return step;
    engine::GameObject* copy = nullptr;
    try {
        copy = engine::Instantiate(step->gameObject(), step->transform()->position(), step->transform()->rotation());
    } catch (const std::exception&) {
        copy = nullptr;
    }
    if (copy)
        for (TutorialBase* t : copy->GetComponents<TutorialBase>())
            if (t->ClassName() == step->ClassName()) {
                t->TutorialProvider = step->TutorialProvider;
                return t;
            }
    // Not made from a template: the step itself is switched on.
    step->gameObject()->SetActive(true);
    step->SetEnabled(true);
    return step;
}
}  // namespace

void TutorialProvider::CreateStepObject() {
    // From here CurrentTutorial may be the copy, while Tutorials still holds the template.
    CurrentTutorial = LiveStep(CurrentTutorial);
    TutorialBase* step = CurrentTutorial;
    step->AddEndingSubscriptions();
    step->OnStartEvent.AddListener([step] { step->Begin(); });
    step->OnFinishEvent.AddListener([step] {
        step->RemoveEndingSubscriptions();
        step->Finish();
    });
}

void TutorialProvider::StartLifetime(TutorialBase* step) {
    if (step && step->EndMode == TutorialEndMode::OnTimer) TimerRoutine(step->Timer).Forget();
}

// Counts in whole seconds, so a timer of 2.5 ends the step after 3 s, and a timer of 0 ends it
// without waiting.
engine::Task<> TutorialProvider::TimerRoutine(float timer) {
    engine::Handle<TutorialProvider> self(this);
    float t = 0;
    while (t < timer) {
        co_await engine::Delay(1000);
        if (!self) co_return;
        t += 1;
    }
    EndTutorial();
}

// The shown flag is saved first, so MoveNext already sees it. Both events are emptied, otherwise
// showing the same step object again would run Begin and Finish twice. MoveNext comes last because
// it replaces CurrentTutorial.
void TutorialProvider::EndCurrent() {
    TutorialBase* step = CurrentTutorial;
    if (!step) return;
    if (step->IsTutorialShowedBefore() == 0 && step->DisableShowingInTheNextScene) step->IsTutorialShowedBefore(1);
    step->OnStartEvent.RemoveAllListeners();
    step->OnFinishEvent.Invoke();
    step->OnFinishEvent.RemoveAllListeners();
    MoveNext();
}

void TutorialProvider::EndTutorial() {
    if (!CurrentTutorial) return;
    EndCurrent();
    // Without this setting the next step is chosen and saved, but waits for another ShowTutorial
    // call.
    if (_showTutorialsOneAfterOne) ShowTutorialAsync().Forget();
}

// Still advances the saved number, through EndCurrent; what it leaves out is showing the next
// step.
void TutorialProvider::EndTutorialWithoutMoveNext() { EndCurrent(); }

// Starts a step at once, with no start delay and no look at its shown flag. It takes 0 to size -
// 2, so with seven steps an index of 6 is ignored.
void TutorialProvider::ShowTutorialByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(Tutorials.size()) - 1) return;
    CurrentTutorialNumber(index);
    InitializeTutorial();
    CreateStepObject();
    CurrentTutorial->OnStartEvent.Invoke();
    StartLifetime(CurrentTutorial);
}

// Throws on a number outside the list, where ShowTutorialByIndex just returns.
void TutorialProvider::MarkTutorialPermanentStateAsEnded(int stepNumber) {
    if (stepNumber > LastIndex() || stepNumber < 0)
        throw engine::ArgumentOutOfRangeException(
            engine::Format("Tutorials list does not contains tutorial with number {0}", stepNumber));
    Tutorials[static_cast<size_t>(stepNumber)]->IsTutorialShowedBefore(1);
}

void TutorialProvider::MarkCurrentTutorialPermanentStateAsEnded() {
    const int n = CurrentTutorialNumber();
    // Marks the list's entry for the saved number, not CurrentTutorial, which may be a copy. The
    // finished count below goes up on each call.
    if (n >= 0 && n <= LastIndex()) Tutorials[static_cast<size_t>(n)]->IsTutorialShowedBefore(1);
    TutorialFinishedNumber(TutorialFinishedNumber() + 1);
}

void TutorialProvider::ResetAllTutorialBehaviours() {
    for (TutorialBase* t : Tutorials)
        if (t) t->IsTutorialShowedBefore(0);
    // These keys are stored apart from the steps' shown flags, so they are cleared by name.
    for (const char* key : {"ShortLootBoxTimerTutorial", "LootboxOpenTutorial", "BazookaSelectedTutorial",
                            "LootboxOpennedCount"})
        PlayerPrefsExtension::SetInt(key, 0);
    TutorialFinishedNumber(0);
    CurrentTutorialNumber(0);
}

// The flags must be cleared first: ShowTutorialAsync would otherwise pass over the steps already
// shown.
void TutorialProvider::ResetAllTutorialsBehaviourAndStartNewIteration() {
    ResetAllTutorialBehaviours();
    StartNextIteration();
}

void TutorialProvider::ShowTutorialsSynchronously(const std::vector<int>& indices) {
    CurrentSynchronousTutorials.clear();
    // Indices outside the list are skipped. The steps are gathered first and started in a second
    // pass.
    for (int i : indices) {
        if (i < 0 || i >= static_cast<int>(SynchronousTutorials.size())) continue;
        TutorialBase* t = LiveStep(SynchronousTutorials[static_cast<size_t>(i)]);
        if (t) CurrentSynchronousTutorials.push_back(t);
    }
    for (TutorialBase* t : CurrentSynchronousTutorials) {
        // Set before the start event, so its listeners can already tell that the step runs in a
        // group.
        t->IsLoadedSynchonously(true);
        t->OnStartEvent.Invoke();
        StartLifetime(t);
    }
}

// Finishes the whole group without touching the saved number or the shown flags, so the main
// sequence stays where it was.
void TutorialProvider::EndTutorialsSynchronously() {
    for (TutorialBase* t : CurrentSynchronousTutorials) {
        if (!t) continue;
        t->OnStartEvent.RemoveAllListeners();
        t->OnFinishEvent.Invoke();
        t->OnFinishEvent.RemoveAllListeners();
    }
    CurrentSynchronousTutorials.clear();
}

}  // namespace Tolvern
