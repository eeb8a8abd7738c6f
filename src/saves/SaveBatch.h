#pragma once
// One commit for the saves of one operation (a box opening and its grants): while any batch is
// open, the records saved go to the preferences store as kept writes (reads see them at once)
// and reach the disk together, in one transaction, when the last open batch closes. An owner
// that would write the same whole record on every change (the loot database save) defers its
// save instead, and it runs once, just before that commit.
//
// A kill before the close leaves none of the batch's saves, after it all of them: open the
// batch before the operation's first save and close it right after its last grant.
#include <functional>
#include <vector>

namespace Tolvern::Saves {

class SaveBatch {
public:
    SaveBatch() = default;  // closed
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
    // Closes the batch when it is still open; a failing save is logged, not thrown.
    ~SaveBatch();

    // Opens this batch (nothing when it is open already).
    void Begin();
    // When this was the last open batch: runs the deferred saves, then commits everything.
    // Nothing when it is not open, or when the game was reset since it opened.
    void Close();
    bool IsOpen() const { return _open; }

    // While some batch is open: keeps `save` to run once when the last batch closes (a later
    // call for the same owner replaces the kept one) and answers true. With no batch open it
    // answers false and keeps nothing: the caller saves at once.
    static bool Defer(const void* owner, std::function<void()> save);
    static bool AnyOpen() { return _depth > 0; }

    // Part of the game's reset: every open batch is committed as it stands (its deferred saves
    // are dropped with the objects they belong to) and the batches still alive go stale.
    static void Reset();

private:
    struct Deferred {
        const void* owner;
        std::function<void()> save;
    };
    bool _open = false;
    unsigned _generation = 0;

    static inline int _depth = 0;
    static inline unsigned _currentGeneration = 0;
    static inline std::vector<Deferred> _deferred;
};

}  // namespace Tolvern::Saves
