#pragma once
// The runtime's full type names that the reflective save handler uses as folder and file
// names: namespace and name joined by ".", a nested type joined to its outer type by "+", a
// generic instance as Name`N[Arg1,Arg2]. A record states its own name:
//
//     struct CharacterSkinID { static constexpr const char* TypeFullName = "CharacterSkinID"; ... };
//
// and a record the handler may write as JSON also says so with `IsSerializable = true`.
#include <string>

namespace Tolvern::Saves {

template <class T>
struct SaveTypeName {
    static std::string Get() { return T::TypeFullName; }
};

template <>
struct SaveTypeName<std::string> {
    static std::string Get() { return "System.String"; }
};

template <class T>
std::string TypeNameOf() {
    return SaveTypeName<T>::Get();
}

template <class T>
concept SaveSerializable = requires {
    requires T::IsSerializable;
};

}  // namespace Tolvern::Saves
