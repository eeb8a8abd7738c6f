#pragma once
// A fresh data folder per test: TOLVERN_DATA_DIR points at a new temporary folder nested four
// deep (code reads parents of the data folder), the preferences store re-opens there, and the
// folder is removed afterwards. The previous environment value is restored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/PlayerPrefs.h"

namespace engine::testing {

class TempDataFolder {
public:
    TempDataFolder() {
        char pattern[] = "/tmp/tolvern-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        root_ = made ? made : "/tmp/tolvern-test-fallback";
        path_ = root_ / "home" / "user" / "files" / "data";
        std::filesystem::create_directories(path_);
        if (const char* old = std::getenv("TOLVERN_DATA_DIR")) previous_ = old;
        setenv("TOLVERN_DATA_DIR", path_.c_str(), 1);
        PlayerPrefs::Close();
    }
    ~TempDataFolder() {
        PlayerPrefs::Close();
        if (previous_)
            setenv("TOLVERN_DATA_DIR", previous_->c_str(), 1);
        else
            unsetenv("TOLVERN_DATA_DIR");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path root_, path_;
    std::optional<std::string> previous_;
};

// Base fixture for tests that touch the data folder.
class DataFolderTest : public ::testing::Test {
protected:
    TempDataFolder data_;
};

}  // namespace engine::testing
