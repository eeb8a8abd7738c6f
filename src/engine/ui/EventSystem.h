#pragma once
// The UI event system: pointer down, drag and up, routed by hit test in the input phase, right
// after the input latch and before any update. Rules (docs/engine.md, "UI event system"):
//  - hits: canvases by sorting order, then the last drawn graphic; only enabled, active raycast
//    targets of canvases with an enabled raycaster count;
//  - an event goes to the first object from the hit up its parents that has an enabled,
//    active component handling it;
//  - down goes to the hit; up goes to the pressed handler wherever the pointer is then (none
//    when it was destroyed); a click needs the same handler under the pointer at up;
//  - drag begins once the pointer is pixelDragThreshold (10) pixels from its press point, and
//    then every frame the pointer moves; it ends at up;
//  - touches are pointers by finger id; the mouse (button 0) is pointer −1 and is read only in
//    frames without touches;
//  - a disabled event system sends nothing.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Camera;

struct PointerEventData {
    int pointerId = -1;  // finger id, mouse −1
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Camera* pressEventCamera = nullptr;
    Camera* enterEventCamera = nullptr;
    bool dragging = false;
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    RaycastResult pointerCurrentRaycast;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class EventSystem : public Behaviour {
public:
    int pixelDragThreshold = 10;

    // The enabled event system (the last one enabled), or null.
    static EventSystem* current();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether the pointer (finger id; −1 the mouse) is over a UI graphic.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Hits under a screen point, best first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

    // The frame's pointer pass; the input latch calls it.
    static void Dispatch();

private:
    struct Pointer {
        PointerEventData data;
        Handle<GameObject> press, drag, over;
        bool active = false;
    };
    void Process();
    Pointer& PointerFor(int id);
    void Press(Pointer& p, Vector2 position);
    void MoveTo(Pointer& p, Vector2 position, Vector2 delta);
    void Release(Pointer& p, Vector2 position);
    GameObject* Hit(Vector2 position, RaycastResult* result);

    std::vector<Pointer> pointers_;
    std::vector<RaycastResult> scratch_;
};

}  // namespace engine
