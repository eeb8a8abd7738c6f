#pragma once
// The Protocol Buffers rules of the online wire, over the protobuf 3.21 runtime:
//  - "partial" parsing and serialisation only: a required field is declared and never enforced;
//  - output is canonical (known fields in ascending number, then the unknown fields kept from
//    parsing), so a received message can be checked by re-serialising it;
//  - value equality compares every field, an absent one as its default, floats by bit pattern,
//    the oneof case and the unknown fields, with a matching hash;
//  - JSON text is for log lines only.
#include <cstddef>
#include <cstdint>
#include <string>

#include <google/protobuf/message.h>

#include "engine/core/Exceptions.h"

namespace engine {

TOLVERN_DECLARE_EXCEPTION(InvalidProtocolBufferException, IOException,
                          "Google.Protobuf.InvalidProtocolBufferException",
                          "Protocol message could not be parsed.")

namespace protobuf {

// The parse limits applied to outside bytes: nesting depth (the wire's messages nest at most
// four deep) and a byte bound far above any frame or datagram.
inline constexpr int kRecursionLimit = 32;
inline constexpr int kTotalBytesLimit = 1 << 20;

// Replaces `message` with the one parsed from the bytes; throws
// InvalidProtocolBufferException for bytes that are no valid encoding.
void Parse(google::protobuf::Message& message, const void* data, std::size_t size);
// Merges the parsed bytes into `message` (fields present in the bytes overwrite, message
// fields merge, repeated fields append); throws as Parse.
void Merge(google::protobuf::Message& message, const void* data, std::size_t size);
// Canonical bytes; Append adds them to `out`, keeping its storage.
std::string Serialize(const google::protobuf::Message& message);
void AppendTo(const google::protobuf::Message& message, std::string& out);
std::size_t Size(const google::protobuf::Message& message);

bool Equal(const google::protobuf::Message& a, const google::protobuf::Message& b);
std::size_t Hash(const google::protobuf::Message& message);
// The JSON text form (lowerCamelCase names, present fields only).
std::string ToJson(const google::protobuf::Message& message);

}  // namespace protobuf
}  // namespace engine
