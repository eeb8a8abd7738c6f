/*
 * Wraps the protobuf library with reading, writing, comparing, hashing and JSON text for any
 * message type, working through descriptors and reflection instead of generated code. Reading
 * funnels into MergeBytes, which applies the limits and reports failure as a bool that Parse and
 * Merge turn into an exception. Equal and Hash walk the fields in descriptor order and recurse
 * into nested messages. The two must change together: whatever Equal treats as the same has to
 * give the same hash.
 */
#include "engine/codec/Protobuf.h"

#include <cstring>
#include <functional>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/json_util.h>

namespace engine::protobuf {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Adds the decoded fields to what the message already holds. The partial form of the merge doesn't
// insist that required fields are present.
bool MergeBytes(Message& message, const void* data, std::size_t size) {
    // Must come before the cast to int below, which could not hold a very large size.
    if (size > static_cast<std::size_t>(kTotalBytesLimit)) return false;
    google::protobuf::io::CodedInputStream in(static_cast<const std::uint8_t*>(data), static_cast<int>(size));
    in.SetRecursionLimit(kRecursionLimit);
    in.SetTotalBytesLimit(kTotalBytesLimit);
    // The second check rejects input where decoding stopped early, for example at a stray
    // end-group tag.
    return message.MergePartialFromCodedStream(&in) && in.ConsumedEntireMessage();
}

// Comparing bits rather than values makes a NaN equal to itself and keeps 0.0 (all bits clear)
// apart from -0.0 (sign bit set). Equal and Hash both use this, so they agree on such values.
std::uint32_t FloatBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
std::uint64_t DoubleBits(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// Fields the descriptor doesn't know, as the bytes they would be written as. An empty string means
// there are none.
std::string UnknownBytes(const Message& m) {
    std::string out;
    m.GetReflection()->GetUnknownFields(m).SerializeToString(&out);
    return out;
}

// Compares one non-repeated field. Both messages must share the descriptor that f belongs to,
// which Equal checks before calling. Scalars are compared by value alone, so an unset field
// matches one holding its default.
bool SingularEqual(const Message& a, const Message& b, const FieldDescriptor* f) {
    const Reflection* ra = a.GetReflection();
    const Reflection* rb = b.GetReflection();
    switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: return ra->GetInt32(a, f) == rb->GetInt32(b, f);
        case FieldDescriptor::CPPTYPE_INT64: return ra->GetInt64(a, f) == rb->GetInt64(b, f);
        case FieldDescriptor::CPPTYPE_UINT32: return ra->GetUInt32(a, f) == rb->GetUInt32(b, f);
        case FieldDescriptor::CPPTYPE_UINT64: return ra->GetUInt64(a, f) == rb->GetUInt64(b, f);
        case FieldDescriptor::CPPTYPE_FLOAT: return FloatBits(ra->GetFloat(a, f)) == FloatBits(rb->GetFloat(b, f));
        case FieldDescriptor::CPPTYPE_DOUBLE: return DoubleBits(ra->GetDouble(a, f)) == DoubleBits(rb->GetDouble(b, f));
        case FieldDescriptor::CPPTYPE_BOOL: return ra->GetBool(a, f) == rb->GetBool(b, f);
        case FieldDescriptor::CPPTYPE_ENUM: return ra->GetEnumValue(a, f) == rb->GetEnumValue(b, f);
        case FieldDescriptor::CPPTYPE_STRING: return ra->GetString(a, f) == rb->GetString(b, f);
        case FieldDescriptor::CPPTYPE_MESSAGE: {
            // An absent message member is "nothing", unlike an empty one.
            bool ha = ra->HasField(a, f), hb = rb->HasField(b, f);
            if (ha != hb) return false;
            return !ha || Equal(ra->GetMessage(a, f), rb->GetMessage(b, f));
        }
    }
    return false;
}

// Compares by position, so [1,2] and [2,1] differ. Lengths are checked first, which keeps every
// index valid in both messages.
bool RepeatedEqual(const Message& a, const Message& b, const FieldDescriptor* f) {
    const Reflection* ra = a.GetReflection();
    const Reflection* rb = b.GetReflection();
    int n = ra->FieldSize(a, f);
    if (n != rb->FieldSize(b, f)) return false;
    for (int i = 0; i < n; ++i) {
        bool same = false;
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32: same = ra->GetRepeatedInt32(a, f, i) == rb->GetRepeatedInt32(b, f, i); break;
            case FieldDescriptor::CPPTYPE_INT64: same = ra->GetRepeatedInt64(a, f, i) == rb->GetRepeatedInt64(b, f, i); break;
            case FieldDescriptor::CPPTYPE_UINT32: same = ra->GetRepeatedUInt32(a, f, i) == rb->GetRepeatedUInt32(b, f, i); break;
            case FieldDescriptor::CPPTYPE_UINT64: same = ra->GetRepeatedUInt64(a, f, i) == rb->GetRepeatedUInt64(b, f, i); break;
            case FieldDescriptor::CPPTYPE_FLOAT:
                same = FloatBits(ra->GetRepeatedFloat(a, f, i)) == FloatBits(rb->GetRepeatedFloat(b, f, i));
                break;
            case FieldDescriptor::CPPTYPE_DOUBLE:
                same = DoubleBits(ra->GetRepeatedDouble(a, f, i)) == DoubleBits(rb->GetRepeatedDouble(b, f, i));
                break;
            case FieldDescriptor::CPPTYPE_BOOL: same = ra->GetRepeatedBool(a, f, i) == rb->GetRepeatedBool(b, f, i); break;
            case FieldDescriptor::CPPTYPE_ENUM:
                same = ra->GetRepeatedEnumValue(a, f, i) == rb->GetRepeatedEnumValue(b, f, i);
                break;
            case FieldDescriptor::CPPTYPE_STRING:
                same = ra->GetRepeatedString(a, f, i) == rb->GetRepeatedString(b, f, i);
                break;
            case FieldDescriptor::CPPTYPE_MESSAGE:
                same = Equal(ra->GetRepeatedMessage(a, f, i), rb->GetRepeatedMessage(b, f, i));
                break;
        }
        if (!same) return false;
    }
    return true;
}

// Folds v into h in a way that depends on order, so swapping the values of two fields normally
// changes the result. Even a zero v alters h when h is 0, because of the added constant.
void Mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }

}  // namespace

// The old content is cleared before decoding, so it is lost even when this throws, and the message
// may then hold the fields read up to the failure.
void Parse(Message& message, const void* data, std::size_t size) {
    message.Clear();
    if (!MergeBytes(message, data, size)) throw InvalidProtocolBufferException();
}

// Unlike Parse, keeps the current content: singular scalars in the data replace it and repeated
// fields are appended. A throw can leave the message partly merged.
void Merge(Message& message, const void* data, std::size_t size) {
    if (!MergeBytes(message, data, size)) throw InvalidProtocolBufferException();
}

std::string Serialize(const Message& message) {
    std::string out;
    AppendTo(message, out);
    return out;
}

// Leaves the text already in out untouched. With 3 bytes there and a message of 5, out grows to 8
// and writing starts at offset 3.
void AppendTo(const Message& message, std::string& out) {
    // This call also stores the sizes of nested messages, which the write below relies on. The
    // message must not change between the two.
    std::size_t size = message.ByteSizeLong();
    std::size_t at = out.size();
    out.resize(at + size);
    message.SerializeWithCachedSizesToArray(reinterpret_cast<std::uint8_t*>(out.data() + at));
}

std::size_t Size(const Message& message) { return message.ByteSizeLong(); }

// Two messages are equal when they have the same type, the same active oneof members, equal fields
// and the same unknown bytes.
bool Equal(const Message& a, const Message& b) {
    if (&a == &b) return true;
    // Descriptors are compared by address, and the reflection calls below need both messages to be
    // of one type.
    if (a.GetDescriptor() != b.GetDescriptor()) return false;
    const auto* d = a.GetDescriptor();
    // Checked separately because the field loop compares scalars by value: a oneof member set to 0
    // and an unset oneof would look the same there.
    for (int i = 0; i < d->oneof_decl_count(); ++i) {
        const auto* o = d->oneof_decl(i);
        const auto* fa = a.GetReflection()->GetOneofFieldDescriptor(a, o);
        const auto* fb = b.GetReflection()->GetOneofFieldDescriptor(b, o);
        if (fa != fb) return false;
    }
    for (int i = 0; i < d->field_count(); ++i) {
        const auto* f = d->field(i);
        if (f->is_repeated() ? !RepeatedEqual(a, b, f) : !SingularEqual(a, b, f)) return false;
    }
    // Data from a newer schema counts too, so messages that differ only in unknown fields are not
    // equal.
    return UnknownBytes(a) == UnknownBytes(b);
}

// Starts from the type name, so empty messages of different types normally hash differently.
std::size_t Hash(const Message& m) {
    std::size_t h = std::hash<std::string>{}(m.GetDescriptor()->full_name());
    const Reflection* r = m.GetReflection();
    const auto* d = m.GetDescriptor();
    for (int i = 0; i < d->field_count(); ++i) {
        const auto* f = d->field(i);
        if (f->is_repeated()) {
            // Repeated scalars and strings add only their count, so [1,2] and [3,4] collide here
            // and are left for Equal to tell apart. Repeated messages also add the hash of each
            // element.
            Mix(h, static_cast<std::size_t>(r->FieldSize(m, f)));
            if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
                for (int k = 0; k < r->FieldSize(m, f); ++k) Mix(h, Hash(r->GetRepeatedMessage(m, f, k)));
            continue;
        }
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32: Mix(h, static_cast<std::size_t>(r->GetInt32(m, f))); break;
            case FieldDescriptor::CPPTYPE_INT64: Mix(h, static_cast<std::size_t>(r->GetInt64(m, f))); break;
            case FieldDescriptor::CPPTYPE_UINT32: Mix(h, r->GetUInt32(m, f)); break;
            case FieldDescriptor::CPPTYPE_UINT64: Mix(h, static_cast<std::size_t>(r->GetUInt64(m, f))); break;
            case FieldDescriptor::CPPTYPE_FLOAT: Mix(h, FloatBits(r->GetFloat(m, f))); break;
            case FieldDescriptor::CPPTYPE_DOUBLE: Mix(h, static_cast<std::size_t>(DoubleBits(r->GetDouble(m, f)))); break;
            case FieldDescriptor::CPPTYPE_BOOL: Mix(h, r->GetBool(m, f) ? 1u : 0u); break;
            case FieldDescriptor::CPPTYPE_ENUM: Mix(h, static_cast<std::size_t>(r->GetEnumValue(m, f))); break;
            case FieldDescriptor::CPPTYPE_STRING: Mix(h, std::hash<std::string>{}(r->GetString(m, f))); break;
            case FieldDescriptor::CPPTYPE_MESSAGE:
                // An absent message adds 0 while a present empty one adds its own hash, following
                // the distinction Equal makes.
                Mix(h, r->HasField(m, f) ? Hash(r->GetMessage(m, f)) : 0u);
                break;
        }
    }
    Mix(h, std::hash<std::string>{}(UnknownBytes(m)));
    return h;
}

// A failed conversion gives "{}" instead of throwing, so the caller gets a JSON object either way.
std::string ToJson(const Message& message) {
    std::string out;
    google::protobuf::util::JsonPrintOptions options;
    if (!google::protobuf::util::MessageToJsonString(message, &out, options).ok()) return "{}";
    return out;
}

}  // namespace engine::protobuf
