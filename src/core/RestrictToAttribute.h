#pragma once
// Editor hint: the type an object field accepts. No run-time effect.
#include <typeinfo>

namespace Common {

struct RestrictToAttribute {
    const std::type_info* TypeConstraint;
    explicit RestrictToAttribute(const std::type_info& type) : TypeConstraint(&type) {}
};

}  // namespace Common
