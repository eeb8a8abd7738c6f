/*
 * Builds JSON text by appending to one string as the calls arrive. Values and keys pass through
 * BeforeValue, which uses the stack of open containers and the after-key flag to decide on commas
 * and line breaks. Begin and End calls must pair up, and inside an object a value must follow its
 * own Key. The static text helpers touch none of that state, so they work without a writer.
 */
#include "engine/codec/JsonWriter.h"

#include <cmath>
#include <cstdio>

#include "engine/text/NumberFormat.h"
#include "engine/text/Utf16.h"

namespace engine {
namespace {

// "1" becomes "1.0", while "0.5" and "1E+15" already read as floating point and stay as they are.
std::string WithPoint(std::string text) {
    if (text.find_first_of(".EeNI") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::string JsonWriter::Quote(std::string_view v) {
    std::string out = "\"";
    size_t pos = 0;
    while (pos < v.size()) {
        unsigned char c = static_cast<unsigned char>(v[pos]);
        // DecodeUtf8 moves pos past the bytes it used; encoding the result again turns a bad byte
        // such as 0xFF into EF BF BD.
        if (c >= 0x80) {
            AppendUtf8(out, DecodeUtf8(v, pos));
            continue;
        }
        ++pos;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string JsonWriter::FloatText(float v) {
    if (!std::isfinite(v)) return Quote(FormatSingle(v, "R", CultureInfo::InvariantCulture()));
    return WithPoint(FormatSingle(v, "R", CultureInfo::InvariantCulture()));
}

std::string JsonWriter::DoubleText(double v) {
    if (!std::isfinite(v)) return Quote(FormatDouble(v, "R", CultureInfo::InvariantCulture()));
    return WithPoint(FormatDouble(v, "R", CultureInfo::InvariantCulture()));
}

void JsonWriter::NewLine(size_t depth) {
    if (indent_ <= 0) return;
    out_ += '\n';
    out_.append(depth * static_cast<size_t>(indent_), ' ');
}

void JsonWriter::BeforeValue() {
    // Key has already written the comma and counted the member. In {"a":1,"b":2} the count goes
    // from 0 to 1 at "a", and "b" finds 1 and writes the comma.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (stack_.empty()) return;
    Level& level = stack_.back();
    if (level.count++ > 0) out_ += ',';
    NewLine(stack_.size());
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    stack_.push_back({true, 0});
}

void JsonWriter::EndObject() {
    bool any = stack_.back().count > 0;
    stack_.pop_back();
    // After the pop the depth is the parent's, so the bracket lines up with the line that opened
    // it. An empty container stays on one line.
    if (any) NewLine(stack_.size());
    out_ += '}';
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    stack_.push_back({false, 0});
}

void JsonWriter::EndArray() {
    // Both kinds close alike, so EndObject does the work and its final character is swapped.
    EndObject();
    out_.back() = ']';
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    out_ += Quote(name);
    out_ += indent_ > 0 ? ": " : ":";
    afterKey_ = true;
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}
void JsonWriter::Bool(bool v) {
    BeforeValue();
    out_ += v ? "true" : "false";
}
void JsonWriter::Int(long long v) {
    BeforeValue();
    out_ += std::to_string(v);
}
void JsonWriter::UInt(unsigned long long v) {
    BeforeValue();
    out_ += std::to_string(v);
}
void JsonWriter::Float(float v) {
    BeforeValue();
    out_ += FloatText(v);
}
void JsonWriter::Double(double v) {
    BeforeValue();
    out_ += DoubleText(v);
}
void JsonWriter::String(std::string_view v) {
    BeforeValue();
    out_ += Quote(v);
}

}  // namespace engine
