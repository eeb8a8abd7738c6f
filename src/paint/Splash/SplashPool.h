#pragma once
// Plain stack pools set in a scene: flip-book splashes of weapon effects, and floor blobs of one
// team. Both grow by 10 whenever they are asked for a splash while empty, never shrink, and
// take back only what is not in them already.
#include <vector>

#include "core/Colors/TeamColors.h"
#include "core/Team.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Templates.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class FloorSplashAnimator;
class MeshAnimator;

class SplashPool {
public:
    engine::Template _splashPrefab;  // with a MeshAnimator
    int _amount = 10;

    void GenerateSplashes(engine::Transform* parent);
    // Places, colours and plays the top splash; returns it.
    MeshAnimator* RequestSplash(engine::Vector3 position, Team team);
    void ReturnSplash(MeshAnimator* splash);
    int Count() const { return static_cast<int>(_splashes.size()); }
    int Made() const { return _made; }

private:
    void Make(int count);

    std::vector<MeshAnimator*> _splashes;  // a stack: the top is the back
    engine::Handle<engine::Transform> _parent;
    int _made = 0;
};

class FloorSplashPool {
public:
    engine::Template _splashPrefab;  // with a FloorSplashAnimator
    int _amount = 10;

    // Blobs of the team's splash colours, taken without this match's permutation.
    void GenerateSplashes(engine::Transform* parent, Team team);
    void RequestSplash(engine::Vector3 position);
    void ReturnSplash(FloorSplashAnimator* splash);
    int Count() const { return static_cast<int>(_splashes.size()); }
    int Made() const { return _made; }

private:
    void Make(int count);

    std::vector<FloorSplashAnimator*> _splashes;
    engine::Handle<engine::Transform> _parent;
    Team _team = Team::Team1;
    Pour _pour;
    int _made = 0;
};

}  // namespace Tolvern
