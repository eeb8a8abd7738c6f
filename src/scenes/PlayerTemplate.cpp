/*
 * Adds to the shared character parts what the player alone needs and connects them by hand, since
 * each part only holds pointers to the ones it works with. The one physics capsule is shared by
 * the player, the run blend and the under-swim switch; the detector feeds the mover, and the
 * ground detector serves the swimmer. Persistent event callbacks carry control between parts:
 * enabling the character reaches the state machine, and the start and end of a swim switch the
 * healer. Pointers to the finished parts are returned.
 */
#include "scenes/PlayerTemplate.h"

#include "core/Common/SceneBehaviours.h"
#include "ui/Value01PingPong.h"
#include "scenes/SoundBank.h"

#include "characters/Player/Player.h"
#include "characters/Player/PlayerStateMachine.h"
#include "characters/Player/Swimmer.h"
#include "core/Layers.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace Tolvern::Scenes {

PlayerTemplateParts BuildPlayerParts(engine::GameObject* root, Player* p, const PlayerTemplateOptions& options) {
    PlayerTemplateParts parts;
    parts.character = BuildCharacterParts(root, p, options.character);
    // The animator may be null. The two parameters are then skipped, while the mover and the run
    // blend below are handed the same null pointer.
    if (engine::Animator* animator = parts.character.animator) {
        animator->AddParameter("X", engine::AnimatorControllerParameterType::Float);
        animator->AddParameter("Y", engine::AnimatorControllerParameterType::Float);
    }
    const PlayerValues& v = options.values;

    // The default capsule; swimming under a wall switches to the small one (SwimUnder).
    auto* cc = root->AddComponent<engine::CharacterController>();
    // Half the height on either side of the centre puts the capsule from 2.16 - 2.33 = -0.17 up to
    // 4.49 in the root's space.
    cc->center({0, 2.16f, 0});
    cc->radius(1.5f);
    cc->height(4.66f);
    p->_characterController = cc;
    parts.controller = cc;

    auto* mover = root->AddComponent<PlayerMover>();
    mover->_moveSpeed = v.moveSpeed;
    mover->_rotateSpeed = v.rotateSpeed;
    mover->_animator = parts.character.animator;
    p->_playerMover = mover;
    parts.mover = mover;

    auto* detector = root->AddComponent<TargetDetector>();
    detector->_character = p;
    detector->_targetDetectRate = v.targetDetectRate;
    mover->_opponentDetector = detector;
    parts.detector = detector;

    p->_targetSelector = root->AddComponent<PlayerTargetSelector>();
    auto* blend = root->AddComponent<PlayerMoveAnimator>();
    blend->_characterController = cc;
    blend->_animator = parts.character.animator;

    auto* sm = root->AddComponent<PlayerStateMachine>();
    sm->_player = p;
    p->_stateMachine = sm;
    parts.stateMachine = sm;
    p->_onCharacterEnabled.AddPersistent(engine::Handle<PlayerStateMachine>(sm), [sm] { sm->OnCharacterEnabled(); });

    auto* swimGo = engine::GameObject::Create("Swimmer");
    swimGo->transform()->SetParent(root->transform(), false);
    auto* ground = swimGo->AddComponent<GroundDetector>();
    // The mask holds one bit per layer, so the layer's index is shifted into place: index 3 would
    // give 8.
    ground->_layerMask = 1 << Layers::PaintPlatformLayer();
    auto* under = swimGo->AddComponent<SwimUnder>();
    under->_characterController = cc;
    auto* swimmer = swimGo->AddComponent<PlayerSwimmer>();
    swimmer->_character = Common::Interface<ICharacter>(p);
    swimmer->_groundDetector = ground;
    swimmer->_under = under;
    swimmer->_swimSpeed = v.swimSpeed;
    swimmer->_splashPool = options.splashes;
    swimmer->_sounds = SoundBank::Current();
    swimmer->SetEnabled(false);  // enabled exactly while swimming
    // The body shrinks away as the player dives and grows back as it comes up.
    if (engine::Transform* model = parts.character.model) {
        // The eased value reaches the model only through the listener list, so the scaler without
        // that entry would run and change nothing. Without a model the swimmer's scaler pointer is
        // not assigned here.
        auto* scaler = model->gameObject()->AddComponent<Value01PingPong>();
        scaler->SetEnabled(false);  // runs only while easing
        auto* body = model->gameObject()->AddComponent<Common::ScaleTransform>();
        body->_transform = model;
        scaler->_listeners.push_back(body);
        swimmer->_playerSwimScaler = scaler;
    }
    p->_swimmer = swimmer;
    parts.swimmer = swimmer;
    parts.ground = ground;
    parts.under = under;

    auto* healer = root->AddComponent<Healer>();
    healer->_character = p;
    healer->_healAmount = v.healAmount;
    // The healer sits on the root and the swimmer on a child, so these two events are what ties
    // healing to a swim.
    swimmer->_onStartSwim.AddPersistent(engine::Handle<Healer>(healer), [healer] { healer->SetEnabled(true); });
    swimmer->_onStopSwim.AddPersistent(engine::Handle<Healer>(healer), [healer] { healer->SetEnabled(false); });
    parts.healer = healer;
    return parts;
}

}  // namespace Tolvern::Scenes
