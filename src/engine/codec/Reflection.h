#pragma once
// Member lists of serialised types, in declaration order, for the JSON dialects and the
// reflective save handler. A type lists its members in a static Reflect():
//
//     struct SettingsData {
//         int Volume = 1;
//         std::vector<LootItem> Items;
//         int _secret = 0;                      // a private [serialised] field
//         int Count() const; void SetCount(int);
//         static constexpr auto Reflect() {
//             using T = SettingsData;
//             return engine::Members(TOLVERN_FIELD(Volume), TOLVERN_FIELD(Items),
//                                    engine::Field("_secret", &T::_secret,
//                                    engine::Visibility::SerializedPrivate), engine::Property("Count",
//                                    &T::Count, &T::SetCount));
//         }
//     };
//
// Types that cannot be edited may instead provide a free `TolvernReflect(T*)` next to them.
// Member types may be bool, integers, float, double, std::string, registered enums, other
// reflected records, std::vector/std::array of those, std::optional/std::shared_ptr of a record
// (null-able), map types with text, integer or enum keys, and the math vectors.
#include <concepts>
#include <cstdint>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

enum class MemberKind { Field, Property };
// Public: written by every dialect. SerializedPrivate: a private field the utility dialect and
// the save handler still store. Private: never written by JSON. NonSerialized: a public field
// marked as not stored.
enum class Visibility { Public, SerializedPrivate, Private, NonSerialized };

template <class C, class M>
struct FieldInfo {
    using Class = C;
    using Type = M;
    static constexpr MemberKind kind = MemberKind::Field;
    const char* name;
    M C::*pointer;
    Visibility visibility = Visibility::Public;

    const M& Get(const C& object) const { return object.*pointer; }
    void Set(C& object, M value) const { object.*pointer = std::move(value); }
    static constexpr bool writable = true;
};

template <class C, class M, class Getter, class Setter>
struct PropertyInfo {
    using Class = C;
    using Type = M;
    static constexpr MemberKind kind = MemberKind::Property;
    const char* name;
    Getter getter;
    Setter setter;  // std::nullptr_t for a read-only property
    Visibility visibility = Visibility::Public;

    M Get(const C& object) const { return std::invoke(getter, object); }
    void Set(C& object, M value) const {
        if constexpr (!std::is_same_v<Setter, std::nullptr_t>) std::invoke(setter, object, std::move(value));
    }
    static constexpr bool writable = !std::is_same_v<Setter, std::nullptr_t>;
};

template <class C, class M>
constexpr FieldInfo<C, M> Field(const char* name, M C::*pointer, Visibility visibility = Visibility::Public) {
    return {name, pointer, visibility};
}

template <class C, class R>
constexpr auto Property(const char* name, R (C::*getter)() const, std::nullptr_t = nullptr,
                        Visibility visibility = Visibility::Public) {
    using M = std::remove_cvref_t<R>;
    return PropertyInfo<C, M, R (C::*)() const, std::nullptr_t>{name, getter, nullptr, visibility};
}

template <class C, class R, class A>
constexpr auto Property(const char* name, R (C::*getter)() const, void (C::*setter)(A),
                        Visibility visibility = Visibility::Public) {
    using M = std::remove_cvref_t<R>;
    return PropertyInfo<C, M, R (C::*)() const, void (C::*)(A)>{name, getter, setter, visibility};
}

template <class... M>
constexpr std::tuple<M...> Members(M... members) {
    return std::tuple<M...>(members...);
}

#define TOLVERN_FIELD(name) ::engine::Field(#name, &T::name)

template <class T>
concept HasMemberReflect = requires {
    T::Reflect();
};
template <class T>
concept HasFreeReflect = requires(T* p) {
    TolvernReflect(p);
};
template <class T>
concept Reflected = HasMemberReflect<T> || HasFreeReflect<T>;

template <Reflected T>
constexpr auto MembersOf() {
    if constexpr (HasMemberReflect<T>) {
        return T::Reflect();
    } else {
        return TolvernReflect(static_cast<T*>(nullptr));
    }
}

// Calls f(member) for each member of T in declaration order.
template <Reflected T, class F>
void ForEachMember(F&& f) {
    std::apply([&](const auto&... m) { (f(m), ...); }, MembersOf<T>());
}

}  // namespace engine
