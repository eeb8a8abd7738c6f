#include "ui/localisation/LocalizationHelper.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "ui/localisation/FontLocalization.h"

namespace {

using Tolvern::FontLocalization;
using Tolvern::Locale;
using Tolvern::LocalizationHelper;

class LocalizationHelperTest : public engine::testing::EngineTest {};

// Item names join the key lower-cased with blanks as "_"; missing keys read as the key, missing languages as English,
// and without a localisation component the key is shown rather than crashing.
TEST_F(LocalizationHelperTest, BuildsTheKeyAndFallsBackToIt) {
    EXPECT_EQ(LocalizationHelper::GetLocalizatedString(Locale::en, "weapon_card.weapon_name_", "Machine Gun"),
              "weapon_card.weapon_name_machine_gun");

    auto* loc = engine::GameObject::Create("Localization")->AddComponent<FontLocalization>();
    ASSERT_EQ(FontLocalization::Instance.Get(), loc);
    loc->_localizationSettings.Set("weapon_card.weapon_name_machine_gun",
                                {{"en", "Machine gun"}, {"ja", "マシンガン"}});
    loc->_localizationSettings.Set("menu.play", {{"en", "Play"}});

    const struct {
        Locale locale;
        const char* key;
        const char* item;
        const char* expected;
    } cases[] = {
        {Locale::ja, "weapon_card.weapon_name_", "Machine Gun", "マシンガン"},
        {Locale::en, "weapon_card.weapon_name_", "MACHINE GUN", "Machine gun"},
        {Locale::en, "menu.play", "", "Play"},
        {Locale::en, "menu. play", "", "Play"},  // blanks in the key itself are dropped
        {Locale::ko, "menu.play", "", "Play"},  // a language the row lacks reads as English
        {Locale::en, "menu.quit", "", "menu.quit"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalizationHelper::GetLocalizatedString(c.locale, c.key, c.item), c.expected)
            << c.key << c.item;
}

}  // namespace
