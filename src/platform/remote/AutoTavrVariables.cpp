/*
 * Passes remote values to the registered variables and keeps the last set on disk for variables
 * made later. UpdateValues works on the registry and then writes the store, while GetValueOfName
 * reads the store alone.
 */
#include "platform/remote/AutoTavrVariables.h"

#include "engine/log/Debug.h"
#include "platform/remote/AutoTavrSave.h"

namespace AT {

std::optional<ATValue> AutoTavrVariables::GetValueOfName(const std::string& name) {
    if (!AutoTavrSave::ExistsVars()) return std::nullopt;
    auto vars = AutoTavrSave::LoadVars();
    if (!vars) return std::nullopt;
    if (const ATValue* v = AT::Find(*vars, name)) return *v;
    return std::nullopt;
}

bool AutoTavrVariables::AddFloatValue(const std::string& name, std::shared_ptr<VarAT> variable) {
    if (_variables.contains(name)) {
        engine::Debug::LogError("AT error!!! Variable is already registered: " + name);
        return false;
    }
    _variables.emplace(name, std::move(variable));
    return true;
}

void AutoTavrVariables::UpdateValues(const ATMap& newValues) {
    for (const auto& [name, value] : newValues) {
        // Looked up per pair: a callback may register another variable meanwhile.
        if (auto it = _variables.find(name); it != _variables.end()) {
            // This copy keeps the variable alive through SetValue even if a callback empties the
            // registry.
            std::shared_ptr<VarAT> keep = it->second;
            keep->SetValue(value);
        }
    }
    // Replaces the store rather than merging: a name missing from this reply has no stored value
    // afterwards.
    AutoTavrSave::SaveVars(newValues);
}

VarAT* AutoTavrVariables::Find(const std::string& name) {
    auto it = _variables.find(name);
    return it == _variables.end() ? nullptr : it->second.get();
}

}  // namespace AT
