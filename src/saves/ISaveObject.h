#pragma once
// The contract of every save object: one record, one key in the preferences store, its
// older files and its default. Save objects cache nothing: Load reads the store every time and
// Save writes at once.
namespace Tolvern::Saves {

template <class T>
class ISaveObject {
public:
    virtual ~ISaveObject() = default;
    virtual void Save(T value) = 0;
    virtual T Load() = 0;
    virtual void ClearSaveData() = 0;
    virtual bool IsSaveExist() = 0;
};

}  // namespace Tolvern::Saves
