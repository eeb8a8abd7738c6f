#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace Tolvern {

class Character;

// The kill feed. Until its rows exist it keeps the kills it shows, oldest first.
class KillInfoField : public engine::Behaviour {
public:
    struct Entry {
        // Characters may leave before their row does.
        engine::Handle<Character> killer;
        engine::Handle<Character> victim;
    };

    void EnableInfo() { _isEnabled = true; }
    // Switches the feed off and clears it.
    void DisableInfo();
    void PauseAdding() { _isPaused = true; }
    void ResumeAdding() { _isPaused = false; }
    // Shows a kill while the feed is on and not paused; a shown kill counts for the killer.
    void ShowKill(Character* killer, Character* victim);

    bool IsEnabled() const { return _isEnabled; }
    bool IsPaused() const { return _isPaused; }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    bool _isEnabled = false;
    bool _isPaused = false;
    std::vector<Entry> _entries;
};

}  // namespace Tolvern
