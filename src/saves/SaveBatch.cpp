/*
 * Shares one depth count among all batches: the Begin that raises it from zero opens the store's
 * batch, and the Close that brings it back to zero runs the deferred saves and ends it. Reset ends
 * the store's batch itself and raises the generation number. Each batch remembers the generation
 * it opened in, so one that outlived a reset leaves the new count alone.
 */
#include "saves/SaveBatch.h"

#include <exception>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/storage/PlayerPrefs.h"

namespace Tolvern::Saves {

SaveBatch::~SaveBatch() {
    try {
        Close();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("A batch of saves could not be written when it closed: ") + e.what());
    }
}

void SaveBatch::Begin() {
    if (_open) return;
    _open = true;
    _generation = _currentGeneration;
    if (_depth++ == 0) engine::PlayerPrefs::BeginBatch();
}

void SaveBatch::Close() {
    if (!_open) return;
    _open = false;
    if (_generation != _currentGeneration || _depth == 0) return;
    if (--_depth > 0) return;
    // The store commits even when a deferred save throws: what was saved before it is kept.
    struct Commit {
        ~Commit() { engine::PlayerPrefs::EndBatch(); }
    } commit;
    // The depth is already zero here, so a deferred save that calls Defer itself gets false and
    // writes at once, still ahead of the commit.
    std::vector<Deferred> saves = std::move(_deferred);
    _deferred.clear();
    for (Deferred& d : saves) d.save();
}

bool SaveBatch::Defer(const void* owner, std::function<void()> save) {
    if (_depth == 0) return false;
    for (Deferred& d : _deferred)
        if (d.owner == owner) {
            d.save = std::move(save);
            return true;
        }
    _deferred.push_back({owner, std::move(save)});
    return true;
}

void SaveBatch::Reset() {
    if (_depth > 0) engine::PlayerPrefs::EndBatch();
    _depth = 0;
    _deferred.clear();
    ++_currentGeneration;
}

}  // namespace Tolvern::Saves
