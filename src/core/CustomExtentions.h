#pragma once
// Vector and transform operations used throughout aiming, turrets, bots and level set-up.
#include <cmath>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

class CustomExtentions {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using Vector4 = engine::Vector4;

    static Vector3 IgnoreY(Vector3 v) { return {v.x, 0, v.z}; }
    static Vector3 IgnoreX(Vector3 v) { return {0, v.y, v.z}; }
    static Vector3 IgnoreZ(Vector3 v) { return {v.x, v.y, 0}; }
    static Vector3 ChangeY(Vector3 v, float y) { return {v.x, y, v.z}; }
    static Vector3 ChangeZ(Vector3 v, float z) { return {v.x, v.y, z}; }
    static Vector3 AddX(Vector3 v, float d) { return {v.x + d, v.y, v.z}; }
    static Vector3 AddY(Vector3 v, float d) { return {v.x, v.y + d, v.z}; }
    static Vector3 AddZ(Vector3 v, float d) { return {v.x, v.y, v.z + d}; }
    // A 2-D vector laid on the ground plane.
    static Vector3 ToVector3(Vector2 p) { return {p.x, 0, p.y}; }
    static Vector4 AddW(Vector3 v, float w) { return {v.x, v.y, v.z, w}; }
    static int ToInt(bool b) { return b ? 1 : 0; }

    // Each component drawn from [c - range, c + range] (x, then y, then z: three draws of the
    // global random source), then normalised; a result of length 1e-5 or less becomes zero.
    static Vector3 RandomizeDirection(Vector3 direction, float range) {
        float x = engine::Random::Range(direction.x - range, direction.x + range);
        float y = engine::Random::Range(direction.y - range, direction.y + range);
        float z = engine::Random::Range(direction.z - range, direction.z + range);
        float length = std::sqrt(x * x + y * y + z * z);
        if (length > 1e-5f) return {x / length, y / length, z / length};
        return {0, 0, 0};
    }

    // World positions of the transforms, in order.
    static std::vector<Vector3> ToPosition(const std::vector<engine::Transform*>& transforms) {
        std::vector<Vector3> positions;
        positions.reserve(transforms.size());
        for (const engine::Transform* t : transforms) positions.push_back(t->position());
        return positions;
    }

    // Turns `transform` about the vertical axis to face `direction`, keeping its pitch and roll.
    static void RotateY(engine::Transform* transform, Vector3 direction) {
        Vector3 euler = transform->eulerAngles();
        float yaw = engine::Quaternion::LookRotation(direction, Vector3::up).eulerAngles().y;
        transform->SetEulerAngles({euler.x, yaw, euler.z});
    }

    // The descendant searches below walk depth first in child order, each child before its own
    // children; the transform passed in is not examined itself. A child is examined by its
    // first T component; every child is descended into, active or not.

    // Each descendant's T whose object is active itself (its own flag, not its parents').
    template <class T>
    static void FindObjects(engine::Transform* transform, std::vector<T*>& list) {
        Walk<T>(transform, 0, [](const engine::GameObject* g, int) { return g->activeSelf(); }, list);
    }

    // As FindObjects, but on the first level below `transform` inactive children also count
    // when findInactive is set.
    template <class T>
    static void FindComponents(engine::Transform* transform, std::vector<T*>& list, bool findInactive) {
        Walk<T>(transform, 0,
                [findInactive](const engine::GameObject* g, int depth) {
                    return g->activeSelf() || (findInactive && depth == 0);
                },
                list);
    }

    // As FindObjects, for objects on physics layer `layer` only.
    template <class T>
    static void FindComponentsOfLayer(engine::Transform* transform, std::vector<T*>& list, int layer) {
        Walk<T>(transform, 0,
                [layer](const engine::GameObject* g, int) { return g->activeSelf() && g->layer() == layer; }, list);
    }

    // The first T of an active descendant, in the walk order above; null when there is none.
    template <class T>
    static void FindObject(engine::Transform* transform, T*& result) {
        std::vector<T*> found;
        FindObjects(transform, found);
        result = found.empty() ? nullptr : found.front();
    }

private:
    template <class T, class Test>
    static void Walk(engine::Transform* transform, int depth, const Test& test, std::vector<T*>& list) {
        if (!transform) return;
        for (int i = 0; i < transform->childCount(); ++i) {
            engine::Transform* child = transform->GetChild(i);
            if (!child) continue;
            if (T* c = child->gameObject()->GetComponent<T>(); c && test(child->gameObject(), depth))
                list.push_back(c);
            Walk<T>(child, depth + 1, test, list);
        }
    }
};
