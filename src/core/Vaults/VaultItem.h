#pragma once

namespace Common {

// Marker base of keyed vault items; carries nothing.
template <typename TKey, typename TVal>
class VaultItem {};

class IVaultItem {
public:
    virtual ~IVaultItem() = default;
    virtual void OnAdded() = 0;
    virtual void OnRemoved() = 0;
};

}  // namespace Common
