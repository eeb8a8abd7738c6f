/*
 * Builds a bot's object tree: the shared character parts come first, then navigation, decision and
 * swimming parts are added around one Bot and joined by pointers. At run time events carry control
 * between them: a weapon change reaches the state machine, a stuck bot gets a new move target, and
 * swimming switches the healer on and off. The order matters, because BuildCharacterParts needs
 * the Bot to wire, and the locomotion animator needs the animator it returns.
 */
#include "scenes/BotTemplate.h"

#include "characters/Bot/Bot.h"
#include "characters/Bot/BotStateMachine.h"
#include "characters/Bot/BotTarget.h"
#include "characters/Player/Swimmer.h"
#include "core/Layers.h"
#include "engine/anim/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scenes/CharacterTemplate.h"

namespace Tolvern::Scenes {

using engine::GameObject;
using engine::Handle;

GameObject* BuildBotTemplate(const BotTemplateOptions& options) {
    auto* root = GameObject::Create("Bot");
    // This comes before the first AddComponent, so every component of a sleeping bot is added to
    // an object that is already inactive.
    if (options.asleep) root->SetActive(false);
    auto* bot = root->AddComponent<Bot>();
    CharacterTemplateOptions parts;
    parts.vibrateOnHit = true;
    parts.addHolster = options.addHolster;
    auto shared = BuildCharacterParts(root, bot, parts);
    if (shared.animator) {
        shared.animator->AddParameter("X", engine::AnimatorControllerParameterType::Float);
        shared.animator->AddParameter("Y", engine::AnimatorControllerParameterType::Float);
    }

    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->speed = options.agentSpeed;
    agent->acceleration = options.agentAcceleration;
    agent->radius = options.agentRadius;
    agent->autoTraverseOffMeshLink = false;
    auto* controller = root->AddComponent<AgentController>();
    bot->AgentController = controller;
    auto* animator = root->AddComponent<BotAnimator>();
    animator->_animator = shared.animator;
    bot->BotAnimator = animator;
    auto* rotator = root->AddComponent<BotRotator>();
    bot->_botRotator = rotator;
    auto* target = root->AddComponent<BotTarget>();
    bot->_botTarget = target;
    auto* sm = root->AddComponent<BotStateMachine>();
    sm->_characterAI = Common::Interface<ICharacterAI>(bot);
    sm->BotTarget = target;
    sm->Pathfinder = controller;
    bot->StateMachine = sm;
    bot->_onWeaponSet.AddPersistent(Handle<BotStateMachine>(sm), [sm] { sm->OnCharacterWeaponSet(); });

    auto* preservation = root->AddComponent<BotPreservation>();
    preservation->_bot = Common::Interface<ICharacterAI>(bot);
    preservation->_preservationSteps = {50, 30, 10};
    preservation->_preservationChances = {30, 50, 80};
    auto* stuck = root->AddComponent<ImStuck>();
    stuck->_onStuck.AddPersistent(Handle<BotTarget>(target), [target] { target->ForceUpdateMoveTarget(); });

    Swimmer* swimmer = nullptr;
    if (options.addSwimmer) {
        // The hook may return null; the bot then gets neither a swimmer nor a healer, and the
        // block below is skipped.
        swimmer = options.addSwimmer(root, bot);
    } else {
        auto* swimGo = GameObject::Create("Swimmer");
        swimGo->transform()->SetParent(root->transform(), false);
        auto* ground = swimGo->AddComponent<GroundDetector>();
        // The mask has one bit per layer, so the layer index is shifted: index 8 would give 256.
        ground->_layerMask = 1 << Layers::PaintPlatformLayer();
        auto* fx = swimGo->AddComponent<FxSwimmer>();
        fx->_groundDetector = ground;
        swimmer = fx;
    }
    if (swimmer) {
        swimmer->_character = Common::Interface<ICharacter>(bot);
        // Swimmer and healer both start disabled. The healer sits on the root, not on the
        // swimmer's object, and runs between the start and stop events of a swim.
        swimmer->SetEnabled(false);
        bot->_swimmer = swimmer;
        auto* healer = root->AddComponent<Healer>();
        healer->_character = bot;
        healer->SetEnabled(false);
        swimmer->_onStartSwim.AddPersistent(Handle<Healer>(healer), [healer] { healer->SetEnabled(true); });
        swimmer->_onStopSwim.AddPersistent(Handle<Healer>(healer), [healer] { healer->SetEnabled(false); });
    }
    return root;
}

}  // namespace Tolvern::Scenes
