/*
 * Turns the loot document into JSON text and back, leaving storage to the wrapped text handler.
 */
#include "saves/JsonContainerHandler.h"

#include "engine/codec/JsonConvert.h"

namespace Tolvern::Saves {

void JsonContainerHandler::Save(std::optional<LootSaveFile> file) {
    _fileHandler->Save(engine::JsonConvert::SerializeObject(file));
}

// Empty text counts as no document, so it returns none instead of reaching the parser.
std::optional<LootSaveFile> JsonContainerHandler::Load() {
    std::optional<std::string> text = _fileHandler->Load();
    if (!text || text->empty()) return std::nullopt;
    return Parse(*text);
}

LootSaveFile JsonContainerHandler::Parse(const std::string& text) {
    return engine::JsonConvert::DeserializeObject<LootSaveFile>(text);
}

}  // namespace Tolvern::Saves
