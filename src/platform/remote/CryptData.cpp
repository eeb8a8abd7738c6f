#include "platform/remote/CryptData.h"

#include <exception>
#include <system_error>

#include "engine/storage/BinaryReader.h"
#include "engine/storage/BinaryWriter.h"
#include "engine/storage/Stream.h"
#include "platform/remote/EncryptionStream.h"
#include "saves/SaveCipherConfig.h"

namespace AT {

namespace {

enum RecordType : uint8_t { kDouble = 1, kBool = 2, kText = 3, kInt = 4 };
constexpr uint8_t kFormatVersion = 1;

// Integers of every width go to the file as 64-bit floats.
std::optional<double> AsNumber(const ATValue& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<int32_t>(&v)) return static_cast<double>(*i);
    if (auto* l = std::get_if<int64_t>(&v)) return static_cast<double>(*l);
    return std::nullopt;
}

bool Writable(const ATValue& v) {
    return AsNumber(v) || std::holds_alternative<bool>(v) || std::holds_alternative<std::string>(v);
}

std::vector<uint8_t> Scramble(std::vector<uint8_t> bytes) {
    engine::MemoryStream sink;
    EncryptionStream cipher(sink, CryptData::_vector());
    if (!bytes.empty()) cipher.Write(bytes.data(), 0, static_cast<int>(bytes.size()));
    return sink.ToArray();
}

std::optional<std::vector<uint8_t>> ReadPlain(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    try {
        engine::FileStream file(path, engine::FileMode::Open, engine::FileAccess::Read);
        EncryptionStream cipher(file, CryptData::_vector());
        cipher.SetPosition(0);
        std::vector<uint8_t> bytes(static_cast<size_t>(file.Length()));
        int got = bytes.empty() ? 0 : cipher.Read(bytes.data(), 0, static_cast<int>(bytes.size()));
        bytes.resize(static_cast<size_t>(got));
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::vector<uint8_t> CryptData::Serialize(const ATMap& map, uint8_t version) {
    engine::MemoryStream out;
    engine::BinaryWriter writer(out);
    int32_t count = 0;
    for (const auto& [key, value] : map)
        if (Writable(value)) ++count;
    writer.Write(version);
    writer.Write(count);
    for (const auto& [key, value] : map) {
        if (auto number = AsNumber(value)) {
            writer.Write(static_cast<uint8_t>(kDouble));
            writer.Write(key);
            writer.Write(*number);
        } else if (auto* b = std::get_if<bool>(&value)) {
            writer.Write(static_cast<uint8_t>(kBool));
            writer.Write(key);
            writer.Write(*b);
        } else if (auto* s = std::get_if<std::string>(&value)) {
            writer.Write(static_cast<uint8_t>(kText));
            writer.Write(key);
            writer.Write(*s);
        }
    }
    return out.ToArray();
}

std::optional<ATMap> CryptData::Deserialize(const std::vector<uint8_t>& plain) {
    try {
        engine::MemoryStream in(plain);
        engine::BinaryReader reader(in);
        // Another format version (or a file scrambled with another key, whose first byte then
        // differs) is not a store this reader knows: none, as at a first start.
        if (reader.ReadByte() != kFormatVersion) return std::nullopt;
        const int32_t count = reader.ReadInt32();
        if (count < 0) return std::nullopt;
        ATMap map;
        for (int32_t i = 0; i < count; ++i) {
            const uint8_t type = reader.ReadByte();
            // A record of a type this reader does not know has a body of unknown size: whatever
            // followed would be misread, so the store as a whole is malformed.
            if (type < kDouble || type > kInt) return std::nullopt;
            std::string key = reader.ReadString();
            ATValue value;
            switch (type) {
                case kDouble: value = reader.ReadDouble(); break;
                case kBool: value = reader.ReadBoolean(); break;
                case kText: value = reader.ReadString(); break;
                default: value = reader.ReadInt32(); break;
            }
            if (!Add(map, std::move(key), std::move(value))) return std::nullopt;  // a key read twice
        }
        return map;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const std::vector<uint8_t>& CryptData::_vector() { return Tolvern::Saves::SaveCipherConfig::XorKey(); }

void CryptData::Save(const ATMap& dictionaryToSave, const std::filesystem::path& path, uint8_t version,
                     int bufferSize) {
    (void)bufferSize;  // the whole store is built in memory and written at once
    try {
        std::vector<uint8_t> bytes = Scramble(Serialize(dictionaryToSave, version));
        std::error_code ec;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        engine::FileStream file(path, engine::FileMode::Create, engine::FileAccess::Write);
        if (!bytes.empty()) file.Write(bytes.data(), 0, static_cast<int>(bytes.size()));
        file.Close();
    } catch (const std::exception&) {
        // A store that did not get written reads as absent: the SDK starts from its defaults.
    }
}

std::optional<ATMap> CryptData::Load(const std::filesystem::path& path) {
    auto plain = ReadPlain(path);
    if (!plain) return std::nullopt;
    return Deserialize(*plain);
}

bool CryptData::ExistsSave(const std::filesystem::path& path) {
    return Load(path).has_value();
}

void CryptData::ClearSave(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace AT
