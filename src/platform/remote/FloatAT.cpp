#include "platform/remote/FloatAT.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/Exceptions.h"
#include "engine/text/NumberFormat.h"
#include "platform/remote/AutoTavrVariables.h"

namespace AT::detail {

template <class T>
void Variable<T>::Raise(T value) {
    // By id, over a snapshot: a callback may drop its own handle, or another one, while it runs.
    // A few ids sit on the stack: a reply's update allocates nothing for them.
    std::array<int, 8> few{};
    std::vector<int> many;
    const size_t n = OnChanged.size();
    if (n > few.size()) many.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (n > few.size()) many.push_back(OnChanged[i].first);
        else few[i] = OnChanged[i].first;
    }
    for (size_t i = 0; i < n; ++i) {
        const int id = n > few.size() ? many[i] : few[i];
        auto it = std::find_if(OnChanged.begin(), OnChanged.end(), [id](const auto& e) { return e.first == id; });
        if (it == OnChanged.end()) continue;
        Callback cb = it->second;
        cb(value);
    }
}

namespace {
// A number of any kind: a reply may write a whole value without a fraction (a JSON integer).
std::optional<double> Number(const ATValue& value) {
    if (auto* d = std::get_if<double>(&value)) return *d;
    if (auto* l = std::get_if<int64_t>(&value)) return static_cast<double>(*l);
    if (auto* i = std::get_if<int32_t>(&value)) return static_cast<double>(*i);
    return std::nullopt;
}
}  // namespace

template <>
void Variable<float>::SetValue(const ATValue& value) {
    const std::optional<double> d = Number(value);
    if (!d) return;
    _value = static_cast<float>(*d);
    Raise(_value);
}

template <>
void Variable<bool>::SetValue(const ATValue& value) {
    const bool* b = std::get_if<bool>(&value);
    if (!b) return;
    _value = *b;
    Raise(_value);
}

template class Variable<float>;
template class Variable<bool>;

namespace {

const std::string kNoName;

// Registration, shared by both kinds: the start value, the registry entry, then the callback
// (called once at once). Returns whether the variable was registered.
template <class T, class Cb>
bool Register(std::shared_ptr<Variable<T>>& var, int& callbackId, T defaultValue, const std::string& name, Cb cb) {
    T start = defaultValue;
    if (auto stored = AutoTavrVariables::GetValueOfName(name)) {
        if constexpr (std::is_same_v<T, float>) {
            // The stores keep every number as a 64-bit float (a type-4 record reads as an integer).
            if (auto d = Number(*stored)) start = static_cast<float>(*d);
        } else {
            if (auto* b = std::get_if<bool>(&*stored)) start = *b;
        }
    }
    var = std::make_shared<Variable<T>>(name, start);
    if (!AutoTavrVariables::AddFloatValue(name, var)) return false;
    if (cb) {
        callbackId = var->AddCallback(std::move(cb));
        var->Raise(start);
    }
    return true;
}

}  // namespace
}  // namespace AT::detail

using AT::detail::Register;

// --- FloatAT

FloatAT::FloatAT(float defaultValue, const std::string& name, OnValueChanged onChanged) {
    _registered = Register(_var, _callbackId, defaultValue, name, std::move(onChanged));
}

FloatAT::FloatAT(FloatAT&& other) noexcept
    : _var(std::move(other._var)), _callbackId(std::exchange(other._callbackId, 0)),
      _registered(std::exchange(other._registered, false)) {}

FloatAT& FloatAT::operator=(FloatAT&& other) noexcept {
    if (this != &other) {
        Release();
        _var = std::move(other._var);
        _callbackId = std::exchange(other._callbackId, 0);
        _registered = std::exchange(other._registered, false);
    }
    return *this;
}

FloatAT::~FloatAT() { Release(); }

void FloatAT::Release() {
    if (_var && _callbackId) _var->RemoveCallback(_callbackId);
    _callbackId = 0;
}

std::string FloatAT::ToString() const { return engine::ToString(Value()); }
const std::string& FloatAT::Name() const { return _var ? _var->name() : AT::detail::kNoName; }

void FloatAT::SetValue(const AT::ATValue& value) {
    if (_var) _var->SetValue(value);
}
void FloatAT::SetValue(float value) {
    if (_var) _var->SetSilently(value);
}

float FloatAT::ConvertToFloat(const AT::ATValue& value) {
    if (auto d = AT::detail::Number(value)) return static_cast<float>(*d);
    throw engine::InvalidOperationException(std::string("InvalidType: ") + AT::KindName(value));
}

// --- BoolAT

BoolAT::BoolAT(bool defaultValue, const std::string& name, OnValueChanged onChanged) {
    _registered = Register(_var, _callbackId, defaultValue, name, std::move(onChanged));
}

BoolAT::BoolAT(BoolAT&& other) noexcept
    : _var(std::move(other._var)), _callbackId(std::exchange(other._callbackId, 0)),
      _registered(std::exchange(other._registered, false)) {}

BoolAT& BoolAT::operator=(BoolAT&& other) noexcept {
    if (this != &other) {
        Release();
        _var = std::move(other._var);
        _callbackId = std::exchange(other._callbackId, 0);
        _registered = std::exchange(other._registered, false);
    }
    return *this;
}

BoolAT::~BoolAT() { Release(); }

void BoolAT::Release() {
    if (_var && _callbackId) _var->RemoveCallback(_callbackId);
    _callbackId = 0;
}

const std::string& BoolAT::Name() const { return _var ? _var->name() : AT::detail::kNoName; }

void BoolAT::SetValue(const AT::ATValue& value) {
    if (_var) _var->SetValue(value);
}
void BoolAT::SetValue(bool value) {
    if (_var) _var->SetSilently(value);
}

bool BoolAT::ConvertToBool(const AT::ATValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    throw engine::InvalidOperationException(std::string("InvalidType: ") + AT::KindName(value));
}
