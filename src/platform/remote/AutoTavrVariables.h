#pragma once
// The registry of remote variables by name. Variables are never removed while the game runs
// (the engine's reset empties it). Replies go through UpdateValues: every registered variable
// named in the reply takes its value, and the whole reply is stored so that a variable made
// later, in this run or the next, starts from it.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/remote/VarAT.h"

namespace AT {

class AutoTavrVariables {
public:
    AutoTavrVariables() = delete;

    // The stored remote value of the name, or none (no store, a store that does not read whole,
    // or a store without the name). Reads the store each time: nothing is cached.
    static std::optional<ATValue> GetValueOfName(const std::string& name);
    // Registers the variable under the name; a name already registered is refused with an
    // error line and false.
    static bool AddFloatValue(const std::string& name, std::shared_ptr<VarAT> variable);
    static void UpdateValues(const ATMap& newValues);

    static VarAT* Find(const std::string& name);
    static size_t Count() { return _variables.size(); }
    static void ResetStatics() { _variables.clear(); }

private:
    static inline std::map<std::string, std::shared_ptr<VarAT>> _variables;
};

}  // namespace AT
