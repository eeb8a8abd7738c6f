#pragma once
// A remote variable as the registry knows it: something that takes the value a reply carries.
#include "platform/remote/ATValue.h"

// The variable types sit at the top level, beside the SDK's namespace.
class VarAT {
public:
    virtual ~VarAT() = default;
    // A value of the variable's own kind is taken and announced; any other kind is ignored.
    virtual void SetValue(const AT::ATValue& value) = 0;
};
