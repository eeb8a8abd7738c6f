#pragma once
// The shape shared by the classes of the three online message sets (envelope, server set,
// client set): a class per schema message over the message protoc made of it.
//
//  - Per field: a typed property (`PeerId()`, `SetPeerId(v)`), `HasPeerId()`, `ClearPeerId()`
//    and `PeerIdFieldNumber`. Every field has presence; an absent one reads as its default.
//  - Per oneof member of a container: a property giving the member (a view sharing the
//    container's storage) when it is the current case and nothing otherwise; setting one makes
//    it the case, setting nothing (nullptr) makes the case None. `MessageCase`, `ClearMessage`.
//  - Parse/Parser, serialisation (canonical), `CalculateSize`, `MergeFrom`, `Clone`, value
//    `Equals` (floats by bit pattern) with `GetHashCode`, and `ToString`, the JSON text form.
//
// A message either owns its storage or shares that of an enclosing message (what a member
// property returns); copying always gives an owning, deep copy. `Clear()` keeps the storage,
// so a message reused for every send allocates nothing once warm.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include <google/protobuf/message.h>

#include "engine/codec/Protobuf.h"
#include "engine/math/Vector3.h"

namespace Tolvern::Online::Messages {

// The messages of a repeated field, each a view sharing the field's storage.
template <class W>
class RepeatedMessages {
public:
    using Field = google::protobuf::RepeatedPtrField<typename W::ProtoType>;
    explicit RepeatedMessages(Field* field) : field_(field) {}

    int Count() const { return field_->size(); }
    bool empty() const { return field_->empty(); }
    W operator[](int i) const { return W(field_->Mutable(i)); }
    // Appends a copy of `message`, or a new empty message to fill.
    void Add(const W& message) { field_->Add()->CopyFrom(message.Proto()); }
    W Add() { return W(field_->Add()); }
    void Clear() { field_->Clear(); }

    class iterator {
    public:
        iterator(Field* f, int i) : f_(f), i_(i) {}
        W operator*() const { return W(f_->Mutable(i_)); }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }

    private:
        Field* f_;
        int i_;
    };
    iterator begin() const { return iterator(field_, 0); }
    iterator end() const { return iterator(field_, field_->size()); }

private:
    Field* field_;
};

// Any message of the three sets, untyped.
class IMessage {
public:
    virtual ~IMessage() = default;
    virtual const google::protobuf::Message& Proto() const = 0;
    virtual google::protobuf::Message& MutableProto() = 0;

    int CalculateSize() const { return static_cast<int>(engine::protobuf::Size(Proto())); }
    std::string ToByteArray() const { return engine::protobuf::Serialize(Proto()); }
    // Appends the serialised message to `out`.
    void WriteTo(std::string& out) const { engine::protobuf::AppendTo(Proto(), out); }
    // Merges the message encoded in the bytes; throws InvalidProtocolBufferException.
    void MergeFrom(std::span<const std::uint8_t> bytes) {
        engine::protobuf::Merge(MutableProto(), bytes.data(), bytes.size());
    }
    void Clear() { MutableProto().Clear(); }
    bool Equals(const IMessage& other) const { return engine::protobuf::Equal(Proto(), other.Proto()); }
    std::size_t GetHashCode() const { return engine::protobuf::Hash(Proto()); }
    std::string ToString() const { return engine::protobuf::ToJson(Proto()); }
};

template <class Self, class Pb>
class Message : public IMessage {
public:
    using ProtoType = Pb;

    Message() : p_(&own_) {}
    // A message over storage held elsewhere (a member of an enclosing message).
    explicit Message(Pb* shared) : p_(shared ? shared : &own_) {}
    Message(const Message& o) : own_(*o.p_), p_(&own_) {}
    Message(Message&& o) noexcept : p_(&own_) {
        if (o.p_ == &o.own_) own_.Swap(&o.own_);
        else p_ = o.p_;
    }
    Message& operator=(const Message& o) {
        if (this != &o) p_->CopyFrom(*o.p_);
        return *this;
    }
    Message& operator=(Message&& o) noexcept {
        if (this != &o) p_->Swap(o.p_);
        return *this;
    }

    const Pb& Proto() const override { return *p_; }
    Pb& MutableProto() override { return *p_; }

    Self Clone() const { return Self(static_cast<const Self&>(*this)); }
    using IMessage::MergeFrom;
    // Present fields of `other` overwrite, message members merge, unknown fields append.
    void MergeFrom(const Self& other) { p_->MergeFrom(*other.p_); }

    // The shared parser: a new message from the bytes; throws InvalidProtocolBufferException.
    static Self Parser(std::span<const std::uint8_t> bytes) {
        Self out;
        engine::protobuf::Parse(*out.p_, bytes.data(), bytes.size());
        return out;
    }
    static Self Parser(const std::string& bytes) {
        return Parser(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    // Parses into this message, reusing its storage.
    void ParseFrom(std::span<const std::uint8_t> bytes) {
        engine::protobuf::Parse(*p_, bytes.data(), bytes.size());
    }

    bool operator==(const Self& o) const { return Equals(o); }

    // Points this message at other storage (member views kept inside a message); null points
    // it back at its own.
    void Rebind(Pb* shared) { p_ = shared ? shared : &own_; }

protected:
    Pb own_;
    Pb* p_;
};

}  // namespace Tolvern::Online::Messages

// Field accessors of the message classes; `pb` is protoc's field name.
#define TOLVERN_MSG_SCALAR(Type, Name, pb, Number, ...)                   \
    Type Name() const __VA_ARGS__ { return p_->pb(); }                    \
    void Set##Name(Type value) { p_->set_##pb(value); }                   \
    bool Has##Name() const { return p_->has_##pb(); }                     \
    void Clear##Name() { p_->clear_##pb(); }                              \
    static constexpr int Name##FieldNumber = Number;

#define TOLVERN_MSG_STRING(Name, pb, Number, ...)                               \
    const std::string& Name() const __VA_ARGS__ { return p_->pb(); }            \
    void Set##Name(std::string value) { p_->set_##pb(std::move(value)); }      \
    bool Has##Name() const { return p_->has_##pb(); }                           \
    void Clear##Name() { p_->clear_##pb(); }                                    \
    static constexpr int Name##FieldNumber = Number;

// A vector over three float fields: reads each with its own default, writes all three.
#define TOLVERN_MSG_VECTOR(Name, a, b, c, ...)                                       \
    engine::Vector3 Name() const __VA_ARGS__ { return {p_->a(), p_->b(), p_->c()}; } \
    void Set##Name(const engine::Vector3& v) {                                       \
        p_->set_##a(v.x);                                                            \
        p_->set_##b(v.y);                                                            \
        p_->set_##c(v.z);                                                            \
    }

// A oneof member of a container class: `Type` is the member's class, `Case` its case name.
#define TOLVERN_MSG_MEMBER(Type, Name, pb, Number)                                            \
    std::optional<Type> Name() const {                                                        \
        if (p_->message_case() != ProtoType::k##Name) return std::nullopt;                    \
        return std::optional<Type>(std::in_place, const_cast<Type::ProtoType*>(&p_->pb()));   \
    }                                                                                         \
    void Set##Name(const Type& value) { p_->mutable_##pb()->CopyFrom(value.Proto()); }        \
    void Set##Name(std::nullptr_t) { p_->clear_message(); }                                   \
    /* The member for writing: makes it the case (an empty one if it was not). */             \
    Type Mutable##Name() { return Type(p_->mutable_##pb()); }                                 \
    static constexpr int Name##FieldNumber = Number;
