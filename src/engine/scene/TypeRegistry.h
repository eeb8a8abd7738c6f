#pragma once
// Runtime type names for engine objects: the short class name and the full name in the
// runtime's dotted form ("Ns.Outer+Nested", generics as "Name`1[Arg]"), the per-type execution
// order and, for component types, a factory so a component can be added by name.
// Names come from the compiler's type name; nested types register their full name by hand
// because a C++ type name cannot tell a namespace from an enclosing class.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/scene/CastMemo.h"

namespace engine {

class Component;
class GameObject;

struct TypeInfo {
    std::type_index type;
    std::string name;      // "Bootstrap"
    std::string fullName;  // "Tolvern.Bootstrap"
    int executionOrder = 0;
    // Set for component types added through RegisterComponent; builds one on a game object.
    std::function<Component*(GameObject&)> factory;
    // For component classes: what casts from a component of exactly this class give.
    mutable CastMemo casts;
};

class TypeRegistry {
public:
    // The entry for a type, created on first use from the compiler's name.
    static TypeInfo& Of(const std::type_info& type);
    template <class T>
    static TypeInfo& Of() {
        return Of(typeid(T));
    }
    // Finds a type by full name first, then by short name (first registered wins).
    static TypeInfo* FindByName(std::string_view name);
    // Overrides the full name ("Ns.Outer+Nested"); the short name follows the last '.' or '+'.
    static void SetFullName(const std::type_info& type, std::string fullName);

    // The runtime form of a compiler type name: "Tolvern::Pool::QueuePool<int>" gives
    // "Tolvern.Pool.QueuePool`1[System.Int32]".
    static std::string RuntimeName(std::string_view demangled);
    static std::string Demangle(const std::type_info& type);
};

// Execution order of a behaviour type (lower runs first, default 0). Set it before objects of
// the type exist: running behaviours keep the order they were created with.
template <class T>
void SetExecutionOrder(int order) {
    TypeRegistry::Of<T>().executionOrder = order;
}

template <class T>
void RegisterTypeName(std::string fullName) {
    TypeRegistry::SetFullName(typeid(T), std::move(fullName));
}

}  // namespace engine
