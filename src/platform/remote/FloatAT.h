#pragma once
// Remote variables. Making one registers it under its name: it starts from the value stored by
// the last reply that carried the name (else from its default), calls its callback once at once
// with that value, and again whenever a later reply carries a value of its kind.
//
//   _offsetFactor = FloatAT(0, "camera_height_multiplier", [this](float v) { OffsetChanged(v); });
//   float f = _offsetFactor;
//
// A FloatAT or BoolAT object is the owner's handle: the variable itself stays registered (its
// name taken, its value kept) for the rest of the game, but the callback given here is dropped
// when the handle is destroyed, so a reply never calls into an owner that is gone. A name that
// is already registered is refused with an error: that handle keeps its start value, is not
// registered and gets no callback.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/remote/VarAT.h"

namespace AT::detail {

// The registered state of one variable; shared by the registry and the handles.
template <class T>
class Variable final : public VarAT {
public:
    using Callback = std::function<void(T)>;
    Variable(std::string name, T value) : _value(value), _name(std::move(name)) {}

    void SetValue(const ATValue& value) override;
    void SetSilently(T value) { _value = value; }
    T value() const { return _value; }
    const std::string& name() const { return _name; }

    int AddCallback(Callback cb) {
        OnChanged.emplace_back(++_lastId, std::move(cb));
        return _lastId;
    }
    void RemoveCallback(int id) {
        std::erase_if(OnChanged, [id](const auto& e) { return e.first == id; });
    }
    void Raise(T value);

    std::vector<std::pair<int, Callback>> OnChanged;

private:
    T _value;
    std::string _name;
    int _lastId = 0;
};

// Each kind takes only values of its own: the float a 64-bit float, the bool a boolean.
template <>
void Variable<float>::SetValue(const ATValue& value);
template <>
void Variable<bool>::SetValue(const ATValue& value);
extern template class Variable<float>;
extern template class Variable<bool>;

}  // namespace AT::detail

class FloatAT {
public:
    using OnValueChanged = std::function<void(float)>;

    // No variable: reads 0.
    FloatAT() = default;
    FloatAT(float defaultValue, const std::string& name, OnValueChanged onChanged = nullptr);
    FloatAT(FloatAT&& other) noexcept;
    FloatAT& operator=(FloatAT&& other) noexcept;
    FloatAT(const FloatAT&) = delete;
    FloatAT& operator=(const FloatAT&) = delete;
    ~FloatAT();

    float Value() const { return _var ? _var->value() : 0.0f; }
    operator float() const { return Value(); }
    float operator+(float f) const { return Value() + f; }
    float operator-(float f) const { return Value() - f; }
    float operator*(float f) const { return Value() * f; }
    // The value as the runtime prints a float ("0.5", "1").
    std::string ToString() const;
    const std::string& Name() const;
    // Whether this handle holds the variable registered under its name.
    bool IsRegistered() const { return _registered; }

    // A reply's value: taken when it is a number, a whole one included (narrowed to a float),
    // then announced, also when it equals the current value. Other kinds are ignored.
    void SetValue(const AT::ATValue& value);
    // Stores the value without announcing it.
    void SetValue(float value);

    // Turns an accepted value into a float; another kind throws "InvalidType: " + its kind.
    static float ConvertToFloat(const AT::ATValue& value);

private:
    void Release();
    std::shared_ptr<AT::detail::Variable<float>> _var;
    int _callbackId = 0;
    bool _registered = false;
};

class BoolAT {
public:
    using OnValueChanged = std::function<void(bool)>;

    BoolAT() = default;
    BoolAT(bool defaultValue, const std::string& name, OnValueChanged onChanged = nullptr);
    BoolAT(BoolAT&& other) noexcept;
    BoolAT& operator=(BoolAT&& other) noexcept;
    BoolAT(const BoolAT&) = delete;
    BoolAT& operator=(const BoolAT&) = delete;
    ~BoolAT();

    bool Value() const { return _var && _var->value(); }
    operator bool() const { return Value(); }
    // Both comparisons are false for a handle without a variable.
    bool operator==(bool b) const { return _var && _var->value() == b; }
    bool operator!=(bool b) const { return _var && _var->value() != b; }
    // "True" or "False".
    std::string ToString() const { return Value() ? "True" : "False"; }
    const std::string& Name() const;
    bool IsRegistered() const { return _registered; }

    void SetValue(const AT::ATValue& value);
    void SetValue(bool value);

    static bool ConvertToBool(const AT::ATValue& value);

private:
    void Release();
    std::shared_ptr<AT::detail::Variable<bool>> _var;
    int _callbackId = 0;
    bool _registered = false;
};
