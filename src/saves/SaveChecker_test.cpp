/*
 * Runs the checker in each of its four switch settings and compares the records read back, and the
 * line logged for the first one, with a table. The whole check happens inside the checker's Awake,
 * so the results are ready once Create returns.
 */
#include "saves/SaveChecker.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace Tolvern::Saves {
namespace {

class SaveCheckerTest : public engine::testing::EngineTest {
protected:
    SaveChecker* Create(bool array, bool privateFields) {
        SaveChecker* checker = nullptr;
        LoadScene([&](engine::Scene) {
            auto* go = engine::GameObject::Create("SaveChecker");
            // The object stays inactive while the component is added, so that Awake waits until
            // both switches are set; otherwise each case would run with the default switches.
            go->SetActive(false);
            checker = go->AddComponent<SaveChecker>();
            checker->_isSerializeArray = array;
            checker->_isSerializePrivateFields = privateFields;
            go->SetActive(true);
        });
        return checker;
    }
};

// Each switch setting writes its own file and reads back what that form carries: the JSON
// forms only the public fields, the member-pair forms the private count as well.
TEST_F(SaveCheckerTest, EachFormReadsBackWhatItWrote) {
    struct Case {
        bool array, privateFields;
        size_t records;
        // The plain array form is the one that loses the count: First is saved with 10 and reads
        // back 0, while the plain single form still returns 3.
        int firstCount;
        const char* firstLine;
    } cases[] = {
        {false, false, 1, 3, "Name : Single, Number: 7, Count : 3, Vector : "},
        {false, true, 1, 3, "Name : Single, Number: 7, Count : 3, Vector : "},
        {true, false, 3, 0, "Name : First, Number: 1, Count : 0, Vector : "},
        {true, true, 3, 10, "Name : First, Number: 1, Count : 10, Vector : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.array) + std::to_string(c.privateFields));
        // The first two cases expect the same line, so a line left from the first could pass for
        // the second's.
        logs().Clear();
        SaveChecker* checker = Create(c.array, c.privateFields);
        ASSERT_EQ(checker->Loaded().size(), c.records);
        const ExampleData& first = checker->Loaded().front();
        EXPECT_EQ(first.GetCount(), c.firstCount);
        // Single is built with a y of -1 and First with a y of 0.
        EXPECT_FLOAT_EQ(first.Vector.y, c.array ? 0.0f : -1.0f);
        EXPECT_TRUE(logs().Contains(c.firstLine));
        if (c.records == 3) {
            EXPECT_EQ(checker->Loaded()[2].Name, "Third");
            EXPECT_FLOAT_EQ(checker->Loaded()[2].Vector.z, -3.0f);
        }
    }
}

}  // namespace
}  // namespace Tolvern::Saves
