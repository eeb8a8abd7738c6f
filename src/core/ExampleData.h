#pragma once
// The sample record of the save checker: one member of each kind the reflective save handler
// stores as a pair, with the count behind a property so the property pairs are exercised too.
#include <string>

#include "engine/codec/Reflection.h"
#include "engine/log/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/text/Format.h"

struct ExampleData {
    std::string Name;
    int Number = 0;
    engine::Vector3 Vector;

    ExampleData() = default;
    ExampleData(std::string name, int number, int count)
        : Name(std::move(name)), Number(number), _count(count) {}
    ExampleData(std::string name, int number, int count, engine::Vector3 vector)
        : Name(std::move(name)), Number(number), Vector(vector), _count(count) {}

    int Count() const { return _count; }
    void SetCount(int count) { _count = count; }
    int GetCount() const { return _count; }

    void DebugData() const {
        engine::Debug::Log(engine::Format("Name : {0}, Number: {1}, Count : {2}, Vector : {3}", Name, Number,
                                          _count, Vector.ToString()));
    }

    static constexpr const char* TypeFullName = "ExampleData";
    static constexpr bool IsSerializable = true;
    static constexpr auto Reflect() {
        using T = ExampleData;
        return engine::Members(TOLVERN_FIELD(Name), TOLVERN_FIELD(Number), TOLVERN_FIELD(Vector),
                               engine::Field("_count", &T::_count, engine::Visibility::Private),
                               engine::Property("Count", &T::Count, &T::SetCount));
    }

private:
    int _count = 0;
};
