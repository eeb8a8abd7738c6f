#pragma once
// Trigger and collision contacts, found in fixed steps only (none at time scale 0; a collider
// moved by code or a job enters at the next step).
//
// Pairs: two colliders in the world that touch, whose layers collide in the layer matrix, with
// a body or a character controller on at least one side, not both of one body. A pair with a
// trigger on either side is a trigger pair (trigger-trigger counts), else a solid pair.
//
// Each step compares the pairs with the last step's and calls, in this order: every enter, then
// every stay, then every exit, each group in collider-id order of the pair (lower id first,
// then the higher). For one pair the lower-id side's receivers hear first. Receivers are every
// behaviour, disabled ones included, on the collider's object and, when different, on its
// body's object. A pair that ends because a collider was disabled or destroyed, or its object
// deactivated, ends silently: no exit. A pair is kept per world entry of its two colliders, so
// a collider switched off and on again between two steps enters again rather than stays.
namespace engine {

class Contacts {
public:
    // Hooks the pass into the frame loop's fixed steps (colliders call it; safe to repeat).
    static void Install();
    // One pass (the frame loop calls it in each fixed step; benchmarks may too).
    static void Step();
    // Pairs touching after the last pass.
    static int PairCount();
};

}  // namespace engine
