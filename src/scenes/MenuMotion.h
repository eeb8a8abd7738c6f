#pragma once
// The main menu's moving decoration and its currency flights: a loading spinner, a pulse and
// sparkles on the battle button, a backdrop under the player's name, the safe-area frame, and
// "FlyPool", the ring of three flights of 20 icons that rewards fly to the wallet with. None of
// it takes taps.

namespace engine {
class GameObject;
}

namespace Tolvern {
class ParticlePool;
}

namespace Tolvern::Scenes {

ParticlePool* BuildMenuMotion(engine::GameObject* menuCanvas);

}  // namespace Tolvern::Scenes
