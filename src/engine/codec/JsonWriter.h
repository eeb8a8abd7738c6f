#pragma once
// Text output shared by the JSON dialects: compact or indented layout, strings escaped the
// usual way with non-ASCII kept raw (bad UTF-8 becomes U+FFFD so the text always reads back),
// and numbers in the runtime's shortest round-trip text with ".0" on integral floats.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Exceptions.h"

namespace engine {

TOLVERN_DECLARE_EXCEPTION(JsonException, Exception, "JsonException", "Invalid JSON.")

class JsonWriter {
public:
    // indent 0 writes compact text.
    explicit JsonWriter(int indent = 0) : indent_(indent) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);
    void Null();
    void Bool(bool v);
    void Int(long long v);
    void UInt(unsigned long long v);
    void Float(float v);
    void Double(double v);
    void String(std::string_view v);

    const std::string& Text() const { return out_; }
    std::string Take() { return std::move(out_); }

    static std::string Quote(std::string_view v);
    // "1.0", "0.8", "1E+15"; NaN and infinities are written as quoted text.
    static std::string FloatText(float v);
    static std::string DoubleText(double v);

private:
    void BeforeValue();
    void NewLine(size_t depth);

    struct Level {
        bool isObject;
        int count;
    };
    std::string out_;
    std::vector<Level> stack_;
    bool afterKey_ = false;
    int indent_;
};

}  // namespace engine
