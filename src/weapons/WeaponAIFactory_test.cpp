/*
 * Checks that the factory makes a separate AI on each call, hands it the bot, and names the type
 * in its exception when no maker exists.
 */
#include "weapons/WeaponAIFactory.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"

namespace {

using namespace Tolvern;
using Tolvern::Weapon::IWeaponAI;
using Tolvern::Weapon::WeaponAIFactory;

struct RecordingAI : IWeaponAI {
    explicit RecordingAI(ICharacterAI* b) : bot(b) {}
    ICharacterAI* bot;
    void BotStartRun() override {}
    void BotStartJump() override {}
    void BotStartFight() override {}
    void BotStopFight() override {}
    void BotStartUnderSwim() override {}
    void BotStartHeal() override {}
    void BotDead() override {}
    void BotSpawned() override {}
    void UpdateAI() override {}
};

// Returns the text of the exception, or an empty string when none is thrown, so a type that
// unexpectedly has a maker fails the comparison.
std::string MessageOf(WeaponType type) {
    try {
        WeaponAIFactory::FactoryAI(type, nullptr);
    } catch (const engine::Exception& e) {
        return e.what();
    }
    return "";
}

// Each call makes a fresh behaviour bound to the bot; a type without a maker names itself.
TEST(WeaponAIFactory, MakesABoundBehaviourOrNamesTheMissingType) {
    auto& list = WeaponAIFactory::_list();
    // A copy, because list refers to the factory's shared table: without putting it back at the
    // end, the edits below would leak into other tests.
    auto saved = list;
    list[WeaponType::Pistol] = [](ICharacterAI* bot) { return std::make_unique<RecordingAI>(bot); };
    list.erase(WeaponType::Roller);
    // A made-up address that is just stored and compared, never dereferenced.
    auto* bot = reinterpret_cast<ICharacterAI*>(0x10);

    auto first = WeaponAIFactory::FactoryAI(WeaponType::Pistol, bot);
    auto second = WeaponAIFactory::FactoryAI(WeaponType::Pistol, bot);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(static_cast<RecordingAI*>(first.get())->bot, bot);

    EXPECT_EQ(MessageOf(WeaponType::Roller), "No type Roller found");
    EXPECT_EQ(MessageOf(static_cast<WeaponType>(40)), "No type 40 found");
    list = saved;
}

}  // namespace
