/*
 * Drives SaveHandler through real files in a data folder, using small record types that describe
 * their own members through Reflect. Most tests save a filled record, load it into a default one
 * and compare, so a member that was not restored shows up as its default. The others pin down what
 * happens with missing files, refused types, array lengths that differ and damaged text.
 */
#include "saves/SaveHandler.h"

#include <gtest/gtest.h>

#include "engine/storage/Application.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace handlertest {

// Has a field of each pair type, one of another type, a private field and two properties, so a
// single record reaches each branch of BuildPairs and ApplyPairs.
struct Sample {
    int Count = 0;
    float Speed = 0;
    bool On = false;
    std::string Name;
    engine::Vector3 Dir;
    std::vector<int> List;  // not a pair type: its slot stays empty
    int _secret = 0;
    std::string Code;

    // Not listed in Reflect as a field, so its value reaches a file only through Prop.
    int prop_ = 0;
    int Prop() const { return prop_; }
    void SetProp(int v) { prop_ = v; }
    // Flag still gets a pair on saving, but has no setter, so ApplyPairs skips it on loading.
    bool Flag() const { return true; }  // read-only

    static constexpr const char* TypeFullName = "HandlerTests+Sample";
    static constexpr bool IsSerializable = true;
    // The order here is the order of the saved pairs, and the tests index into it. List adds no
    // pair, so Dir is pair 4, _secret 5, Code 6, and the empty slot is 7.
    static constexpr auto Reflect() {
        using T = Sample;
        return engine::Members(TOLVERN_FIELD(Count), TOLVERN_FIELD(Speed), TOLVERN_FIELD(On),
                               TOLVERN_FIELD(Name), TOLVERN_FIELD(Dir), TOLVERN_FIELD(List),
                               engine::Field("_secret", &T::_secret, engine::Visibility::Private),
                               TOLVERN_FIELD(Code), engine::Property("Prop", &T::Prop, &T::SetProp),
                               engine::Property("Flag", &T::Flag));
    }
};

// Without an IsSerializable mark, Save compiles for this type but throws when it runs.
struct Unmarked {
    int X = 1;
    static constexpr const char* TypeFullName = "Unmarked";
    static constexpr auto Reflect() {
        using T = Unmarked;
        return engine::Members(TOLVERN_FIELD(X));
    }
};

// Marked serializable but without members, so BuildPairs counts zero slots and throws.
struct Empty {
    static constexpr const char* TypeFullName = "Empty";
    static constexpr bool IsSerializable = true;
    static constexpr auto Reflect() { return engine::Members(); }
};

// Gets past the field half of a save and is refused in the property half, which yields the other
// message.
struct OnlyFields {
    int X = 1;
    static constexpr const char* TypeFullName = "Tolvern.OnlyFields";
    static constexpr bool IsSerializable = true;
    static constexpr auto Reflect() {
        using T = OnlyFields;
        return engine::Members(TOLVERN_FIELD(X));
    }
};

}  // namespace handlertest

namespace Tolvern::Saves {
namespace {

using handlertest::Sample;

// The values differ from Sample's defaults, so a load that did nothing cannot pass for a good one.
Sample Filled() {
    Sample s;
    s.Count = 12;
    // A whole float takes the int branch of ApplyPairs, since its pair text is "3"; the JSON form
    // writes 3.0.
    s.Speed = 3.0f;
    s.On = true;
    s.Name = "Ann";
    s.Dir = engine::Vector3(0, -1, 0);
    s.List = {1, 2};
    s._secret = 9;
    // Text made of digits parses as an int, not a string, so the pair form does not restore it.
    s.Code = "0042";
    s.prop_ = 5;
    return s;
}

class SaveHandlerTest : public engine::testing::DataFolderTest {
protected:
    SaveHandler handler;
    engine::testing::LogCapture logs;
};

TEST_F(SaveHandlerTest, NamesFilesAfterTheRuntimeTypeNames) {
    std::string base = engine::Application::persistentDataPath() + "/NewSaveData/";
    EXPECT_EQ(SaveHandler::BaseDirectory(), base);
    // The type name serves as both folder and file name; an array shares the folder, but its file
    // is named after the container type.
    EXPECT_EQ(handler.FilePath<Sample>(), base + "HandlerTests+Sample/HandlerTests+Sample.txt");
    EXPECT_EQ(handler.FilePathArr<Sample>(),
              base + "HandlerTests+Sample/ArrayContainer`1[HandlerTests+Sample].txt");
    EXPECT_EQ(TypeNameOf<ArrayContainer<ContainerFacade<Sample>>>(),
              "ArrayContainer`1[ContainerFacade`1[HandlerTests+Sample]]");
    EXPECT_EQ(TypeNameOf<StringPair>(), "DataKeyValuePair`2[System.String,System.String]");
}

TEST_F(SaveHandlerTest, WholeRecordsRoundTripThroughAnEncipheredJsonFile) {
    handler.Save(Filled());
    EXPECT_TRUE(logs.Contains("About to create '" + SaveHandler::BaseDirectory() + "HandlerTests+Sample'"));
    std::string stored = engine::File::ReadAllText(handler.FilePath<Sample>());
    std::string json = Scrambler::Decrypt(stored);
    // rfind with position 0 matches only at the start, so this is a prefix check that also fixes
    // the member order.
    EXPECT_EQ(json.rfind("{\"Count\":12,\"Speed\":3.0,\"On\":true,\"Name\":\"Ann\"", 0), 0u) << json;
    EXPECT_EQ(json.find("_secret"), std::string::npos);  // private fields stay out of the JSON

    Sample back = handler.Load(Sample());
    EXPECT_EQ(back.Count, 12);
    EXPECT_EQ(back.Name, "Ann");
    Sample viaRef;
    // LoadPublicField logs the path it reads, which LoadInto does not; the last check looks for
    // that line.
    handler.LoadPublicField(viaRef);
    EXPECT_EQ(viaRef.Dir, engine::Vector3(0, -1, 0));
    EXPECT_TRUE(logs.Contains(handler.FilePath<Sample>()));
}

TEST_F(SaveHandlerTest, MissingFilesAreNoErrors) {
    Sample given = Filled();
    EXPECT_EQ(handler.Load(given).Count, 12);
    Sample kept = given;
    handler.LoadInto(kept);
    handler.LoadPrivateFieldsAndProperties(kept);
    EXPECT_EQ(kept.Count, 12);
    EXPECT_FALSE(handler.IsFileExistArr<Sample>());
    EXPECT_FALSE(handler.LoadToArray<Sample>().has_value());
    // An empty array gives none before the disk is looked at, while a non-empty one comes back
    // itself when there is no file.
    EXPECT_FALSE(handler.LoadToArray<Sample>({}).has_value());
    EXPECT_EQ(handler.LoadToArray<Sample>({given})->size(), 1u);
    // Unlike LoadToArray, this form does not fall back to the given array.
    EXPECT_FALSE(handler.LoadToArrayWithPrivateMembers<Sample>({given}).has_value());
}

TEST_F(SaveHandlerTest, ArraysComeBackFromTheArrayFile) {
    Sample a = Filled(), b;
    b.Count = 2;
    handler.SaveArray(std::vector<Sample>{a, b});
    EXPECT_TRUE(handler.IsFileExistArr<Sample>());
    auto back = handler.LoadToArray<Sample>();
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].Count, 2);
    // The stored file wins over the argument: one element is passed in and two come back.
    EXPECT_EQ(handler.LoadToArray<Sample>({Sample()})->size(), 2u);
}

TEST_F(SaveHandlerTest, RefusedRecordsWriteNothing) {
    // EXPECT_THROW checks only the type, so the inner catch compares the message and rethrows.
    EXPECT_THROW(
        {
            try {
                handler.Save(handlertest::Unmarked());
            } catch (const engine::ArgumentException& e) {
                EXPECT_STREQ(e.what(), "Object is not able to serialize");
                throw;
            }
        },
        engine::ArgumentException);
    EXPECT_FALSE(engine::File::Exists(handler.FilePath<handlertest::Unmarked>()));
    try {
        handler.SaveAllFields(handlertest::Empty());
        // Reached only if nothing was thrown; without it a silent success would pass.
        ADD_FAILURE();
    } catch (const engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Object has no fields");
    }
    try {
        // Fields are saved first and succeed, so the exception comes from the property step.
        handler.SavePrivateFieldsAndProperties(handlertest::OnlyFields());
        ADD_FAILURE();
    } catch (const engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Object has no properties");
    }
}

TEST_F(SaveHandlerTest, MemberPairsRestoreEachKindOfValue) {
    FieldContainer<Sample> fields = handler.SaveFields(Filled());
    ASSERT_EQ(fields.FieldArray.size(), 8u);  // one slot per field, whatever its type
    EXPECT_EQ(Scrambler::Decrypt(fields.FieldArray[0].Key), "Count");
    // Each component is written with one decimal, so -1 becomes -1.0.
    EXPECT_EQ(Scrambler::Decrypt(fields.FieldArray[4].Value), "(0.0, -1.0, 0.0)");
    EXPECT_EQ(Scrambler::Decrypt(fields.FieldArray[2].Value), "True");
    EXPECT_TRUE(fields.FieldArray[7].Key.empty());  // the list's slot is the empty one at the end

    handler.SavePrivateFieldsAndProperties(Filled());
    Sample back;
    handler.LoadPrivateFieldsAndProperties(back);
    EXPECT_EQ(back.Count, 12);
    EXPECT_EQ(back.Speed, 3.0f);  // written "3", read back as a whole number into the float
    EXPECT_TRUE(back.On);
    EXPECT_EQ(back.Name, "Ann");
    EXPECT_EQ(back.Dir, engine::Vector3(0, -1, 0));
    EXPECT_EQ(back._secret, 9);
    EXPECT_EQ(back.prop_, 5);
    EXPECT_TRUE(back.List.empty());
    // A text member whose text reads as a number is of another type once parsed: left alone.
    EXPECT_EQ(back.Code, "");
}

TEST_F(SaveHandlerTest, PublicFieldsWithPropertiesUseBothFiles) {
    // Writes the record's JSON and then a separate file of property pairs. Prop comes back only
    // from the second, as the JSON holds public fields.
    handler.SavePublicFieldsWithProperties(Filled());
    Sample back;
    handler.LoadPublicFieldsWithProperties(back);
    EXPECT_EQ(back.Count, 12);
    EXPECT_EQ(back.prop_, 5);
    EXPECT_EQ(back._secret, 0);  // private fields are in neither file
}

TEST_F(SaveHandlerTest, ArraysWithPrivateMembersMustMatchInLength) {
    std::vector<Sample> three(3, Filled());
    // Only the last element differs, which shows that stored members return to the element at the
    // same index.
    three[2]._secret = 77;
    handler.SaveArrayWithPrivateMembers(three);
    auto back = handler.LoadToArrayWithPrivateMembers(std::vector<Sample>(3));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)[2]._secret, 77);
    EXPECT_EQ((*back)[0].prop_, 5);
    // Three stored against two given yields none rather than a partly filled array.
    EXPECT_FALSE(handler.LoadToArrayWithPrivateMembers(std::vector<Sample>(2)).has_value());
}

TEST_F(SaveHandlerTest, DamagedFilesThrowToTheCaller) {
    // The test writes the file itself, bypassing WriteFile, so it has to make the folder first.
    engine::Directory::CreateDirectory(engine::Directory::GetParent(handler.FilePath<Sample>()));
    engine::File::WriteAllText(handler.FilePath<Sample>(), "garbage");
    EXPECT_THROW(handler.Load(Sample()), engine::Exception);
    // This text deciphers well and fails only in the JSON parser, whereas "garbage" above already
    // fails on the way there. Any exception type is accepted here.
    engine::File::WriteAllText(handler.FilePath<Sample>(), Scrambler::Encrypt("{not json"));
    EXPECT_ANY_THROW(handler.Load(Sample()));
}

}  // namespace
}  // namespace Tolvern::Saves
