/*
 * Turns the frame's touches or mouse state into pointer events and sends them to components on UI
 * objects. Awake registers Dispatch with Input, and Dispatch hands the frame to the current
 * enabled instance. Process then finds or creates a record by pointer id and passes it to Press,
 * MoveTo or Release, by touch phase or mouse button. Those refresh what lies under the pointer
 * with a hit test. The record keeps weak handles to the pressed and dragged objects, so that later
 * frames reach the same targets wherever the pointer has gone.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

Handle<EventSystem> g_current;  // a weak handle: null once its object is gone, engine reset included

// The first object from `go` up its parents with an enabled, active component of type H.
template <class H>
GameObject* HandlerObject(GameObject* go, H** handler) {
    // The walk starts at `go` itself, so its own handler wins over one on a parent; a null `go`
    // skips the loop and gives null.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        for (size_t i = 0; i < g->componentCount(); ++i) {
            Component* c = g->componentAt(i);
            auto* h = c->template As<H>();
            if (!h) continue;
            if (c->isBehaviour() && !static_cast<Behaviour*>(c)->isActiveAndEnabled()) continue;
            if (handler) *handler = h;
            return g;
        }
    }
    return nullptr;
}

// Sends to every handling component of exactly that object.
template <class H, class F>
void Send(GameObject* go, F&& call) {
    // Checked on each call, because an earlier handler in the same pass may have destroyed or
    // deactivated the object.
    if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        auto* h = c->template As<H>();
        if (!h) continue;
        if (c->isBehaviour() && !static_cast<Behaviour*>(c)->isActiveAndEnabled()) continue;
        SceneRuntime::Guarded([&] { call(h); });
        // The handler may have destroyed its own object, whose components must not be walked any
        // further.
        if (go->IsDestroyed()) return;
    }
}

}  // namespace

EventSystem* EventSystem::current() { return g_current.Get(); }

void EventSystem::Awake() { Input::SetPointerDispatcher(&EventSystem::Dispatch); }
void EventSystem::OnEnable() { g_current = this; }
void EventSystem::OnDisable() {
    // Only the current system clears the handle: with A enabled and then B, disabling A leaves B
    // current.
    if (g_current.Get() == this) g_current = nullptr;
}

void EventSystem::Dispatch() {
    if (EventSystem* es = current(); es && es->isActiveAndEnabled()) es->Process();
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    for (const Handle<GraphicRaycaster>& r : GraphicRaycaster::Enabled())
        if (GraphicRaycaster* raycaster = r.Get()) raycaster->Raycast(screenPoint, results);
    // Few hits: an insertion sort, stable and without a buffer.
    auto before = [](const RaycastResult& a, const RaycastResult& b) {
        // A hit on a canvas of order 5 comes before one of order 0 whatever their depths; depth
        // decides only within equal orders.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    };
    for (size_t i = 1; i < results.size(); ++i)
        for (size_t j = i; j > 0 && before(results[j], results[j - 1]); --j) std::swap(results[j], results[j - 1]);
}

GameObject* EventSystem::Hit(Vector2 position, RaycastResult* result) {
    // scratch_ is a member so that its capacity carries over from one hit test to the next.
    RaycastAll(position, scratch_);
    *result = scratch_.empty() ? RaycastResult{} : scratch_.front();
    return result->gameObject;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.data.pointerId == pointerId) return p.over.Get() != nullptr;
    // An id without a record has not been seen yet, so it is over nothing.
    return false;
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& p : pointers_)
        if (p.data.pointerId == id) return p;
    // Growing the vector can move the records, so a reference from an earlier call must not be
    // used after this one.
    pointers_.emplace_back();
    pointers_.back().data.pointerId = id;
    return pointers_.back();
}

void EventSystem::Press(Pointer& p, Vector2 position) {
    PointerEventData& d = p.data;
    GameObject* hit = Hit(position, &d.pointerCurrentRaycast);
    p.over = hit;
    p.active = true;
    d.position = d.pressPosition = position;
    d.delta = Vector2(0, 0);
    d.dragging = false;
    d.eligibleForClick = true;
    d.pressEventCamera = d.enterEventCamera =
        d.pointerCurrentRaycast.canvas ? d.pointerCurrentRaycast.canvas->eventCamera() : nullptr;
    IPointerDownHandler* down = nullptr;
    GameObject* press = HandlerObject<IPointerDownHandler>(hit, &down);
    // A down handler anywhere up the chain is preferred, even to a nearer click handler. Without
    // one, the click handler's object is remembered as pressed, so that Release can still match
    // it.
    if (!press) press = HandlerObject<IPointerClickHandler>(hit, nullptr);
    p.press = press;
    d.pointerPress = press;
    // The drag target is fixed at the press: a press that hits no drag handler drags nothing,
    // whatever it moves over later.
    GameObject* drag = HandlerObject<IDragHandler>(hit, nullptr);
    p.drag = drag;
    d.pointerDrag = drag;
    if (press) Send<IPointerDownHandler>(press, [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
}

void EventSystem::MoveTo(Pointer& p, Vector2 position, Vector2 delta) {
    PointerEventData& d = p.data;
    // A pointer that did not move is over what it was over: no new hit test.
    if (delta.sqrMagnitude() <= 0 && d.position == position) return;
    d.position = position;
    d.delta = delta;
    p.over = Hit(position, &d.pointerCurrentRaycast);
    // A pointer that is not pressed still updates what it is over, but has nothing to drag.
    if (!p.active || delta.sqrMagnitude() <= 0) return;
    GameObject* drag = p.drag.Get();
    // The raw pointers in the event data are refreshed from the weak handles, so a destroyed
    // object shows as null.
    d.pointerPress = p.press.Get();
    d.pointerDrag = drag;
    if (!drag) return;
    if (!d.dragging) {
        float t = static_cast<float>(pixelDragThreshold);
        // Measured from the press point, so small steps add up. With a threshold of 10, an offset
        // of (5, 5) gives 50 < 100 and waits, while (15, 0) gives 225 and begins the drag.
        if ((position - d.pressPosition).sqrMagnitude() < t * t) return;
        d.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
    }
    // The first drag follows its begin in the same frame. The handle is read again because
    // OnBeginDrag may have destroyed the target.
    if (p.drag.Get()) Send<IDragHandler>(p.drag.Get(), [&](IDragHandler* h) { h->OnDrag(d); });
}

void EventSystem::Release(Pointer& p, Vector2 position) {
    PointerEventData& d = p.data;
    d.position = position;
    GameObject* hit = Hit(position, &d.pointerCurrentRaycast);
    GameObject* press = p.press.Get();
    d.pointerPress = press;
    d.pointerDrag = p.drag.Get();
    if (press) Send<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(hit, nullptr);
    // The click needs the very object that was pressed: if that one only handles down and a parent
    // handles click, no click is sent. A handler can also cancel it by clearing eligibleForClick
    // in the data it gets by reference.
    if (press && p.press.Get() && clickTarget == press && d.eligibleForClick)
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
    if (d.dragging && p.drag.Get()) Send<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler* h) { h->OnEndDrag(d); });
    d.dragging = false;
    d.eligibleForClick = false;
    p.press = nullptr;
    p.drag = nullptr;
    p.active = false;
    p.over = hit;
}

void EventSystem::Process() {
    if (Input::touchCount() > 0) {
        // The count is read again each step: a handler may turn multi-touch off (a match mode
        // started from a button does), and the touches past the first are gone from then on.
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            Pointer& p = PointerFor(t.fingerId);
            switch (t.phase) {
                case TouchPhase::Began:
                    Press(p, t.position);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    MoveTo(p, t.position, t.deltaPosition);
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    Release(p, t.position);
                    break;
            }
        }
        // Fingers that are gone are no longer over anything.
        for (Pointer& p : pointers_) {
            // The mouse is not read in touch frames, so its record keeps its last hit.
            if (p.data.pointerId < 0) continue;
            bool present = false;
            for (int i = 0; i < Input::touchCount() && !present; ++i)
                present = Input::GetTouch(i).fingerId == p.data.pointerId;
            if (!present && !p.active) p.over = nullptr;
        }
        return;
    }
    for (Pointer& p : pointers_)
        if (p.data.pointerId >= 0 && !p.active) p.over = nullptr;
    Vector3 m3 = Input::mousePosition();
    Vector2 m(m3.x, m3.y);
    Pointer& mouse = PointerFor(-1);
    // The movement is taken from the last position stored in the record.
    Vector2 delta = m - mouse.data.position;
    if (Input::GetMouseButtonDown(0)) Press(mouse, m);
    else if (Input::GetMouseButtonUp(0)) Release(mouse, m);
    else MoveTo(mouse, m, delta);
}

}  // namespace engine
