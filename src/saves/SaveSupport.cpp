/*
 * Logs saves and load failures, and sets damaged data aside under a new name so that a fallback
 * record does not cost the player the original. Stored text is copied, while an older file is
 * renamed, so it is no longer found under its old path.
 */
#include "saves/SaveSupport.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/storage/Application.h"
#include "engine/storage/Path.h"
#include "engine/storage/PlayerPrefs.h"

namespace Tolvern::Saves {

void SaveSupport::LogSaved(const std::string& key, const std::string& text) {
    engine::Debug::Log("保存" + key + "数据:" + text);
}

void SaveSupport::LogLoadError(const std::exception& e) {
    std::string stack;
    // Only engine exceptions carry a stack trace; for others that part stays empty.
    if (auto* ours = dynamic_cast<const engine::Exception*>(&e)) stack = ours->StackTrace();
    engine::Debug::LogError("错误信息:" + std::string(e.what()) + ",错误堆栈:" + stack);
}

std::string SaveSupport::OlderFilePath(const std::string& fileName) {
    return engine::Path::Combine(engine::Application::persistentDataPath(), fileName);
}

std::string SaveSupport::KeepDamagedText(const std::string& key, const std::string& text) {
    // Local store only: the copy is for recovery on this device, not for the cloud mirror.
    std::string aside = key + ".damaged";
    // Stops at a free key or one already holding this text, so repeated failures add no copies. If
    // all names up to ".damaged.19" hold other texts, ".damaged.20" is used and overwritten.
    for (int n = 2; n <= 20; ++n) {
        if (!engine::PlayerPrefs::HasKey(aside) || engine::PlayerPrefs::GetString(aside) == text) break;
        aside = key + ".damaged." + std::to_string(n);
    }
    engine::PlayerPrefs::SetString(aside, text);
    return aside;
}

std::string SaveSupport::KeepDamagedFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside = path + ".damaged";
    for (int n = 2; n <= 20 && fs::exists(aside, ec); ++n) aside = path + ".damaged." + std::to_string(n);
    // The error_code form reports failure without throwing, which matters as this runs while
    // another exception is being handled.
    fs::rename(path, aside, ec);
    return ec ? std::string() : aside;
}

void SaveSupport::ReportDamagedFile(const std::string& path, const std::exception& e) {
    LogLoadError(e);
    std::string aside = KeepDamagedFile(path);
    std::string where =
        aside.empty() ? "it could not be moved aside and stays in place" : "it is kept as '" + aside + "'";
    engine::Debug::LogError("Older save file '" + path + "' could not be read (" + e.what() + "); " + where +
                            ", and the record falls back to its default.");
}

}  // namespace Tolvern::Saves
