/*
 * Turns a type's directory and file name into a path under the persistent data folder and moves
 * text through it. Text is enciphered just before writing and deciphered right after reading, so
 * the templates handle plain JSON only.
 */
#include "saves/SaveHandler.h"

#include "engine/storage/Application.h"

namespace Tolvern::Saves {

std::string SaveHandler::BaseDirectory() {
    return engine::Application::persistentDataPath() + "/" + _folderName + "/";
}

std::string SaveHandler::FileIn(const std::string& classDirectory, const std::string& fileName) {
    return BaseDirectory() + classDirectory + "/" + fileName + _fileFormat;
}

void SaveHandler::WriteFile(const std::string& path, const std::string& json) {
    // A first save has no folder yet, so it is made before the write.
    engine::Directory::CreateDirectory(engine::Directory::GetParent(path));
    engine::File::WriteAllText(path, Scrambler::Encrypt(json));
}

std::string SaveHandler::ReadFile(const std::string& path) {
    return Scrambler::Decrypt(engine::File::ReadAllText(path));
}

}  // namespace Tolvern::Saves
