/*
 * Locates the data folder and reads whole files from it. ReadAllText gets its path from PathOf,
 * which asks DataFolder; the executable's folder matters only when the environment variable is
 * unset or empty. No result is cached, so each call repeats the lookup.
 */
#include "engine/storage/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Exceptions.h"

#ifndef TOLVERN_SOURCE_DIR
#define TOLVERN_SOURCE_DIR ""
#endif

namespace engine {

namespace fs = std::filesystem;

fs::path Resources::ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

fs::path Resources::DataFolder() {
    if (const char* env = std::getenv("TOLVERN_DATA"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path bin = ExecutableFolder();
    if (!bin.empty()) {
        // A binary in /opt/game/bin gives the candidate /opt/game/share/tolvern; if that is not a
        // directory, or checking it fails, the source tree is used.
        fs::path installed = bin.parent_path() / "share" / "tolvern";
        if (fs::is_directory(installed, ec)) return installed;
    }
    return fs::path(TOLVERN_SOURCE_DIR) / "data";
}

std::string Resources::PathOf(std::string_view relative) {
    return (DataFolder() / fs::path(relative)).string();
}

std::string Resources::ReadAllText(std::string_view relative) {
    std::string path = PathOf(relative);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileNotFoundException("Could not find data file '" + path + "'.");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw IOException("Could not read data file '" + path + "'.");
    return text.str();
}

}  // namespace engine
