#pragma once
// An earlier generation of the saves: one enciphered text file per record type under
// <data>/NewSaveData/<class directory>/<file name>.txt, holding either the record's JSON (the
// utility dialect) or its members one by one as enciphered name/value pairs. The game still
// reads two such files to migrate them; the developer self-test exercises the rest.
//
// Missing files are never errors. Deciphering or JSON errors of a present file are thrown to
// the calling save object, which decides what to do with the file.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/codec/JsonUtility.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/storage/File.h"
#include "engine/text/Format.h"
#include "saves/ContainerFacade.h"
#include "saves/SaveTypeName.h"
#include "saves/Scrambler.h"
#include "saves/ValueParser.h"

namespace Tolvern::Saves {

class SaveHandler {
public:
    static inline const std::string _folderName = "NewSaveData";
    static inline const std::string _fileFormat = ".txt";

    // <persistent data>/NewSaveData/
    static std::string BaseDirectory();
    static std::string FileIn(const std::string& classDirectory, const std::string& fileName);

    // ---- paths ----
    template <class T>
    std::string FilePath() const {
        return FileIn(TypeNameOf<T>(), TypeNameOf<T>());
    }
    template <class T>
    std::string FilePathArr() const {
        return FileIn(TypeNameOf<T>(), TypeNameOf<ArrayContainer<T>>());
    }
    template <class T>
    bool IsFileExistArr() const {
        return engine::File::Exists(FilePathArr<T>());
    }

    // ---- whole records as JSON ----
    template <class T>
    void Save(const T& record) const {
        engine::Debug::Log(engine::Format("About to create '{0}'", BaseDirectory() + TypeNameOf<T>()));
        Save(record, TypeNameOf<T>());
    }
    template <class T>
    void Save(const T& record, const std::string& classDirectory) const {
        if constexpr (!SaveSerializable<T>) {
            throw engine::ArgumentException("Object is not able to serialize");
        } else {
            WriteFile(FileIn(classDirectory, TypeNameOf<T>()), engine::JsonUtility::ToJson(record));
        }
    }
    // The record read back from its file, or the given one when there is no file.
    template <class T>
    T Load(const T& record) const {
        return Load(record, TypeNameOf<T>());
    }
    template <class T>
    T Load(const T& record, const std::string& classDirectory) const {
        T copy = record;
        LoadInto(copy, classDirectory);
        return copy;
    }
    // The reference forms: replace the record when its file exists, else leave it.
    template <class T>
    void LoadInto(T& record) const {
        LoadInto(record, TypeNameOf<T>());
    }
    template <class T>
    void LoadInto(T& record, const std::string& classDirectory) const {
        std::string path = FileIn(classDirectory, TypeNameOf<T>());
        if (!engine::File::Exists(path)) return;
        record = ReadRecord<T>(path);
    }
    template <class T>
    void LoadPublicField(T& record) const {
        std::string path = FilePath<T>();
        if (!engine::File::Exists(path)) return;
        engine::Debug::Log(path);
        record = ReadRecord<T>(path);
    }

    template <class T>
    void SavePublicFields(const T& record) const {
        Save(record, TypeNameOf<T>());
    }
    template <class T>
    void SavePublicFieldsWithProperties(const T& record) const {
        Save(record, TypeNameOf<T>());
        SaveAllProperties(record);
    }
    template <class T>
    void LoadPublicFieldsWithProperties(T& record) const {
        LoadInto(record, TypeNameOf<T>());
        LoadAllProperties(record);
    }

    // ---- arrays ----
    template <class T>
    void SaveArray(const std::vector<T>& array) const {
        ArrayContainer<T> container{array};
        Save(container, TypeNameOf<T>());
    }
    // The stored array, or none when its file is missing.
    template <class T>
    std::optional<std::vector<T>> LoadToArray() const {
        std::string path = FilePathArr<T>();
        if (!engine::File::Exists(path)) return std::nullopt;
        return ReadRecord<ArrayContainer<T>>(path).ObjectsArray;
    }
    // None for an empty array; else the stored array when its file exists, else the given one.
    template <class T>
    std::optional<std::vector<T>> LoadToArray(const std::vector<T>& array) const {
        if (array.empty()) return std::nullopt;
        if (auto loaded = LoadToArray<T>()) return loaded;
        return array;
    }

    // ---- member pairs ----
    template <class T>
    FieldContainer<T> SaveFields(const T& record) const {
        return {BuildPairs<engine::MemberKind::Field>(record, "Object has no fields")};
    }
    template <class T>
    PropertyContainer<T> SaveProperties(const T& record) const {
        return {BuildPairs<engine::MemberKind::Property>(record, "Object has no properties")};
    }
    template <class T>
    void SaveAllFields(const T& record) const {
        Save(SaveFields(record), TypeNameOf<T>());
    }
    template <class T>
    void SaveAllProperties(const T& record) const {
        Save(SaveProperties(record), TypeNameOf<T>());
    }
    template <class T>
    void SavePrivateFieldsAndProperties(const T& record) const {
        SaveAllFields(record);
        SaveAllProperties(record);
    }

    template <class T>
    void LoadFields(T& record, const std::vector<StringPair>& pairs) const {
        ApplyPairs<engine::MemberKind::Field>(record, pairs);
    }
    template <class T>
    void LoadProperties(T& record, const std::vector<StringPair>& pairs) const {
        ApplyPairs<engine::MemberKind::Property>(record, pairs);
    }
    template <class T>
    void LoadAllFields(T& record) const {
        std::string path = FileIn(TypeNameOf<T>(), TypeNameOf<FieldContainer<T>>());
        if (engine::File::Exists(path)) LoadFields(record, ReadRecord<FieldContainer<T>>(path).FieldArray);
    }
    template <class T>
    void LoadAllProperties(T& record) const {
        std::string path = FileIn(TypeNameOf<T>(), TypeNameOf<PropertyContainer<T>>());
        if (engine::File::Exists(path))
            LoadProperties(record, ReadRecord<PropertyContainer<T>>(path).PropertyArray);
    }
    template <class T>
    void LoadPrivateFieldsAndProperties(T& record) const {
        LoadAllFields(record);
        LoadAllProperties(record);
    }

    template <class T>
    void SaveArrayWithPrivateMembers(const std::vector<T>& array) const {
        ArrayContainer<ContainerFacade<T>> container;
        for (const T& e : array) container.ObjectsArray.push_back({SaveProperties(e), SaveFields(e)});
        Save(container, TypeNameOf<T>());
    }
    // None when the file is missing or holds another number of elements than `array`.
    template <class T>
    std::optional<std::vector<T>> LoadToArrayWithPrivateMembers(std::vector<T> array) const {
        std::string path = FileIn(TypeNameOf<T>(), TypeNameOf<ArrayContainer<ContainerFacade<T>>>());
        if (!engine::File::Exists(path)) return std::nullopt;
        auto stored = ReadRecord<ArrayContainer<ContainerFacade<T>>>(path).ObjectsArray;
        if (stored.size() != array.size()) return std::nullopt;
        for (size_t i = 0; i < array.size(); ++i) {
            LoadProperties(array[i], stored[i].PropertyContainer.PropertyArray);
            LoadFields(array[i], stored[i].FieldContainer.FieldArray);
        }
        return array;
    }

private:
    static void WriteFile(const std::string& path, const std::string& json);
    static std::string ReadFile(const std::string& path);

    template <class T>
    static T ReadRecord(const std::string& path) {
        return engine::JsonUtility::FromJson<T>(ReadFile(path));
    }

    template <class M>
    static constexpr bool kPairType =
        std::is_same_v<M, int> || std::is_same_v<M, float> || std::is_same_v<M, bool> ||
        std::is_same_v<M, std::string> || std::is_same_v<M, engine::Vector3>;

    template <engine::MemberKind Kind, class T>
    static std::vector<StringPair> BuildPairs(const T& record, const char* refusal) {
        std::vector<StringPair> pairs;
        size_t slots = 0;
        engine::ForEachMember<T>([&](const auto& m) {
            using M = typename std::remove_cvref_t<decltype(m)>::Type;
            if (m.kind != Kind) return;
            ++slots;
            if constexpr (kPairType<M>) {
                pairs.push_back({Scrambler::Encrypt(m.name),
                                 Scrambler::Encrypt(ValueParser::ToValueText(m.Get(record)))});
            }
        });
        if (slots == 0) throw engine::ArgumentException(refusal);
        pairs.resize(slots);  // members of other types leave empty slots at the end
        return pairs;
    }

    template <engine::MemberKind Kind, class T>
    static void ApplyPairs(T& record, const std::vector<StringPair>& pairs) {
        std::vector<std::string> names;
        names.reserve(pairs.size());
        for (const StringPair& p : pairs) names.push_back(Scrambler::Decrypt(p.Key));
        engine::ForEachMember<T>([&](const auto& m) {
            using M = typename std::remove_cvref_t<decltype(m)>::Type;
            if constexpr (kPairType<M>) {
                if (m.kind != Kind || !m.writable) return;
                for (size_t i = 0; i < pairs.size(); ++i) {
                    if (names[i].empty() || names[i] != m.name) continue;
                    ValueParser::Value v = ValueParser::ParseValue(Scrambler::Decrypt(pairs[i].Value));
                    if (const M* exact = std::get_if<M>(&v)) {
                        m.Set(record, *exact);
                    } else if constexpr (std::is_same_v<M, float>) {
                        // A float that happens to be whole is written as "3" and reads as an int.
                        if (const int* whole = std::get_if<int>(&v))
                            m.Set(record, static_cast<float>(*whole));
                    }
                    break;
                }
            }
        });
    }
};

}  // namespace Tolvern::Saves
