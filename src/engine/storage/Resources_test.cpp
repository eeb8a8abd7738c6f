#include "engine/storage/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Exceptions.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears TOLVERN_DATA for one test and puts the previous value back.
class DataEnv {
public:
    explicit DataEnv(const char* value) {
        if (const char* old = std::getenv("TOLVERN_DATA")) old_ = old;
        if (value)
            setenv("TOLVERN_DATA", value, 1);
        else
            unsetenv("TOLVERN_DATA");
    }
    ~DataEnv() {
        if (old_)
            setenv("TOLVERN_DATA", old_->c_str(), 1);
        else
            unsetenv("TOLVERN_DATA");
    }

private:
    std::optional<std::string> old_;
};

TEST(Resources, EnvironmentFolderWinsAndMissingFilesNameThePathTried) {
    testing::TempDataFolder temp;
    fs::path dir = temp.path() / "resources";
    fs::create_directories(dir / "core");
    std::ofstream(dir / "core" / "x.json") << "{\"a\":1}";
    {
        DataEnv env(dir.c_str());
        EXPECT_EQ(Resources::DataFolder(), dir);
        EXPECT_EQ(Resources::PathOf("core/x.json"), (dir / "core" / "x.json").string());
        EXPECT_EQ(Resources::ReadAllText("core/x.json"), "{\"a\":1}");
        try {
            Resources::ReadAllText("core/missing.json");
            ADD_FAILURE() << "a missing data file must throw";
        } catch (const FileNotFoundException& e) {
            EXPECT_NE(e.Message().find((dir / "core" / "missing.json").string()), std::string::npos)
                << e.Message();
        }
    }
}

TEST(Resources, BuildsRunInPlaceReadTheSourceTree) {
    // The test binary is not installed (no share/tolvern beside build/), so the lookup ends in
    // the source tree.
    DataEnv env(nullptr);
    EXPECT_EQ(fs::weakly_canonical(Resources::DataFolder()),
              fs::weakly_canonical(fs::path(TOLVERN_SOURCE_DIR) / "data"));
    EXPECT_TRUE(fs::exists(Resources::PathOf("engine/layers.json")));
    DataEnv empty("");  // an empty value counts as unset
    EXPECT_TRUE(fs::exists(Resources::PathOf("core/ColorHolder.json")));
}

}  // namespace
}  // namespace engine
