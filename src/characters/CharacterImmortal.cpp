/*
 * Gives a character a temporary shield that undoes each damage event by setting health back to
 * full. MakeCharacterImmortal takes a shield object from the pool, hangs it on the character and
 * starts a job, which is kept in _immortalCharacters while it runs. The five-second count, the
 * character's disabled event and LateUpdate all end a job through OnJobDone, which removes it from
 * the list, drops its event handlers and gives the shield back. OnDisable does the same for the
 * whole list at once, without going through OnJobDone.
 */
#include "characters/CharacterImmortal.h"

#include <algorithm>

#include "characters/Character.h"
#include "core/Async/Async.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Tolvern {

namespace {

engine::Task<> Count(std::shared_ptr<CharacterImmortal::CharacterImmortality> job) {
    // The coroutine holds the shared pointer by value, so the job outlives the wait even after it
    // has left the list. That is why the raw pointer in the condition stays valid.
    CharacterImmortal::CharacterImmortality* raw = job.get();
    co_await Common::Async::WaitSeconds2(5, [raw] { return raw->_isDisposed; });
    // Disposed meanwhile: the shield is already back and nobody waits for this one.
    if (job->_isDisposed) co_return;
    // Dispose comes first so the damage handler is gone before Finish hands the shield back.
    // OnJobDone calls Dispose again, which then does nothing.
    job->Dispose();
    job->Finish();
}

// Destroyed, or asked to be (the component, its object or any parent of it).
bool Gone(const engine::Handle<Character>& c) {
    Character* ch = c.Get();
    if (!ch || ch->IsDestroyPending()) return true;
    // A pending destroy on a parent takes the character with it, so the walk goes from its own
    // transform up to the root.
    for (engine::Transform* t = ch->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyPending()) return true;
    return false;
}

}  // namespace

// --- one shield

CharacterImmortal::CharacterImmortality::CharacterImmortality(ICharacter* character,
                                                              std::function<void(CharacterImmortality*)> onJobDone)
    : Character(character), _owner(dynamic_cast<::Tolvern::Character*>(character)), _onJobDone(std::move(onJobDone)) {}

void CharacterImmortal::CharacterImmortality::Start(const std::shared_ptr<CharacterImmortality>& job) {
    if (::Tolvern::Character* c = job->_owner.Get()) {
        // The handlers capture a raw job pointer, so they must be removed before the job is freed.
        // Dispose does that.
        job->_restoreToken = c->OnTakeDamage.Add([raw = job.get()](float d) { raw->RestoreHealth(d); });
        job->_disabledToken = c->OnDisabled().Add([raw = job.get()](ICharacter*) {
            if (!raw->_isDisposed) raw->Finish();
        });
    }
    Count(job).Forget();
}

void CharacterImmortal::CharacterImmortality::RestoreHealth(float) {
    if (::Tolvern::Character* c = _owner.Get())
        if (IHealth* h = c->Health()) h->SetCurrent01(1);
}

// Runs its body once, however many endings meet. The flag also tells the count to stop without
// calling Finish. Returning the shield object is left to the component.
void CharacterImmortal::CharacterImmortality::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    if (::Tolvern::Character* c = _owner.Get()) {
        c->OnTakeDamage.Remove(_restoreToken);
        c->OnDisabled().Remove(_disabledToken);
    }
}

// --- the component

void CharacterImmortal::Awake() {
    // Pooled shields start hidden under this component and are switched on only when handed out.
    _shieldPool.GenerateItems(
        [](engine::Transform* t) {
            if (t) t->gameObject()->SetActive(false);
        },
        transform());
}

bool CharacterImmortal::IsImmortal(const ICharacter* character) const {
    return std::any_of(_immortalCharacters.begin(), _immortalCharacters.end(),
                       [character](const auto& j) { return j->Character == character; });
}

void CharacterImmortal::MakeCharacterImmortal(ICharacter* character) {
    engine::Debug::Log("MakeCharacterImmortal");
    // A second request while the shield is up is ignored and does not extend it: asked again at 3
    // s, it still ends at 5 s.
    if (!character || IsImmortal(character)) return;
    auto* owner = dynamic_cast<Character*>(character);
    if (!owner) {
        engine::Debug::LogError("MakeCharacterImmortal: only a Character can be shielded", this);
        return;
    }
    engine::Transform* shield = _shieldPool.RequestItem();
    if (!shield) {
        engine::Debug::LogError("MakeCharacterImmortal: the shield pool made no shield", this);
        return;
    }
    engine::Debug::Log("Shield taken: " + shield->gameObject()->name());
    shield->SetParent(owner->transform(), false);
    shield->SetLocalPosition(engine::Vector3(0, 0, 0));
    shield->gameObject()->SetActive(true);
    // The callback goes through a handle because the count can end after this component is gone,
    // and then it does nothing.
    engine::Handle<CharacterImmortal> self(this);
    auto job = std::make_shared<CharacterImmortality>(character, [self](CharacterImmortality* j) {
        if (CharacterImmortal* me = self.Get()) me->OnJobDone(j);
    });
    job->shield = shield->gameObject();
    // The job has to be in the list before it starts, because OnJobDone ignores a job it cannot
    // find there.
    _immortalCharacters.push_back(job);
    CharacterImmortality::Start(job);
}

void CharacterImmortal::ReturnShield(CharacterImmortality& job) {
    engine::GameObject* shield = job.shield.Get();
    // Clearing the handle first means a second call for the same job finds no shield, so the pool
    // gets each one back once.
    job.shield = nullptr;
    // A shield destroyed with its character is simply gone; the pool makes another when asked.
    if (!shield || shield->IsDestroyPending()) return;
    shield->transform()->SetParent(transform(), false);
    shield->SetActive(false);
    _shieldPool.ReturnItem(shield->transform());
}

void CharacterImmortal::OnJobDone(CharacterImmortality* job) {
    auto it = std::find_if(_immortalCharacters.begin(), _immortalCharacters.end(),
                           [job](const auto& j) { return j.get() == job; });
    if (it == _immortalCharacters.end()) return;
    auto keep = *it;  // the job may be running this very call
    _immortalCharacters.erase(it);
    keep->Dispose();
    ReturnShield(*keep);
}

void CharacterImmortal::EndEarly(CharacterImmortality* job) { OnJobDone(job); }

// Goes from the last job to the first because EndEarly erases from the list. The size is checked
// again in case ending one job removed others too.
void CharacterImmortal::LateUpdate() {
    // A character that is destroyed (or about to be) takes no shield with it.
    for (size_t i = _immortalCharacters.size(); i-- > 0;)
        if (i < _immortalCharacters.size() && Gone(_immortalCharacters[i]->_owner))
            EndEarly(_immortalCharacters[i].get());
}

void CharacterImmortal::OnDisable() {
    // The list is emptied before any shield moves, so a disabled event raised meanwhile reaches
    // OnJobDone, finds nothing and returns.
    auto all = std::move(_immortalCharacters);
    _immortalCharacters.clear();
    for (auto& job : all) {
        ReturnShield(*job);
        job->Dispose();
    }
}

}  // namespace Tolvern
