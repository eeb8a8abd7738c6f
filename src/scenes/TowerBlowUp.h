#pragma once
// What a level tower needs to blow up: the swell (TowerBlow on a glass and a paint renderer),
// the parts hidden when it blows, the wobbling liquid paint, the glass shards as rigid bodies and
// the splash in the colour of the team that held the most paint. A tower template adds them
// with one call before it adds its Tower component.
namespace engine {
class GameObject;
}

namespace Tolvern::Scenes {

struct TowerBlowUpValues {
    float blowToMaxDuration = 0.5f;
    float maxPingPongAmount = 0.2f;
    float pingPongDuration = 1;
    int shards = 6;
    float shardForce = 20;
    float shardRadius = 10;
    float height = 6;  // the glass's height: the shards sit on it, the push comes from its middle
    float wobble = 0.01f;
    float wobbleSpeed = 1;
};

void AddTowerBlowUp(engine::GameObject* root, const TowerBlowUpValues& values = {});

}  // namespace Tolvern::Scenes
