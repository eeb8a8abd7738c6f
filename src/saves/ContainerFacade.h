/*
 * Gives the saved containers their shape, their reflected member names and their type names as
 * text. Each struct lists its members in Reflect, and a matching SaveTypeName specialisation at
 * the end builds the name from those of its type arguments. ContainerFacade nests the property and
 * field containers, so its reflected form contains theirs.
 */
#pragma once
// The containers the reflective save handler writes: a record array, member name/value pairs
// (both enciphered) for fields and for properties, and the pair of those per array element.
#include <string>
#include <vector>

#include "engine/codec/Reflection.h"
#include "saves/SaveTypeName.h"

namespace Tolvern::Saves {

template <class T>
struct ArrayContainer {
    std::vector<T> ObjectsArray;

    static constexpr bool IsSerializable = true;
    // The name text is separate from the C++ identifier: renaming the member leaves the reflected
    // name alone, and changing the text changes it.
    static constexpr auto Reflect() {
        using S = ArrayContainer<T>;
        return engine::Members(engine::Field("ObjectsArray", &S::ObjectsArray));
    }
};

template <class TKey, class TValue>
struct DataKeyValuePair {
    // The braces start plain types at zero; without them an int key or value would be
    // indeterminate in a default-initialised pair.
    TKey Key{};
    TValue Value{};

    static constexpr bool IsSerializable = true;
    static constexpr auto Reflect() {
        using S = DataKeyValuePair<TKey, TValue>;
        return engine::Members(engine::Field("Key", &S::Key), engine::Field("Value", &S::Value));
    }
};

using StringPair = DataKeyValuePair<std::string, std::string>;

// T occurs in no member, since the pairs are strings whatever the record is. It makes the
// containers of two records distinct types and supplies the argument in the type name.
template <class T>
struct FieldContainer {
    std::vector<StringPair> FieldArray;

    static constexpr bool IsSerializable = true;
    static constexpr auto Reflect() {
        using S = FieldContainer<T>;
        return engine::Members(engine::Field("FieldArray", &S::FieldArray));
    }
};

template <class T>
struct PropertyContainer {
    std::vector<StringPair> PropertyArray;

    static constexpr bool IsSerializable = true;
    static constexpr auto Reflect() {
        using S = PropertyContainer<T>;
        return engine::Members(engine::Field("PropertyArray", &S::PropertyArray));
    }
};

// The members bear the names of the templates they are made from, so the types are spelled out
// from the global namespace to keep the two apart.
template <class T>
struct ContainerFacade {
    ::Tolvern::Saves::PropertyContainer<T> PropertyContainer;
    ::Tolvern::Saves::FieldContainer<T> FieldContainer;

    static constexpr bool IsSerializable = true;
    static constexpr auto Reflect() {
        using S = ContainerFacade<T>;
        // Properties are listed before fields, in the order the members are declared.
        return engine::Members(engine::Field("PropertyContainer", &S::PropertyContainer),
                               engine::Field("FieldContainer", &S::FieldContainer));
    }
};

// The figure after the backquote is the number of type arguments, 1 here and 2 for the pair, and
// must match the template if its parameters change.
template <class T>
struct SaveTypeName<ArrayContainer<T>> {
    static std::string Get() { return "ArrayContainer`1[" + TypeNameOf<T>() + "]"; }
};
// The two argument names are joined by a comma with no space, key type first.
template <class K, class V>
struct SaveTypeName<DataKeyValuePair<K, V>> {
    static std::string Get() { return "DataKeyValuePair`2[" + TypeNameOf<K>() + "," + TypeNameOf<V>() + "]"; }
};
template <class T>
struct SaveTypeName<FieldContainer<T>> {
    static std::string Get() { return "FieldContainer`1[" + TypeNameOf<T>() + "]"; }
};
template <class T>
struct SaveTypeName<PropertyContainer<T>> {
    static std::string Get() { return "PropertyContainer`1[" + TypeNameOf<T>() + "]"; }
};
template <class T>
struct SaveTypeName<ContainerFacade<T>> {
    static std::string Get() { return "ContainerFacade`1[" + TypeNameOf<T>() + "]"; }
};

}  // namespace Tolvern::Saves
