/*
 * Expands composite format strings. FormatList walks the text once, copies literals, and reads
 * each item into an index, a width and a format; FormatArg::Text then turns the chosen argument
 * into text, which is padded and appended. Text picks the conversion by the kind that the
 * argument's constructor stored. Errors leave as exceptions, so no partial output is returned.
 * Arguments may only point at the caller's data, which must outlive the call.
 */
#include "engine/text/Format.h"

#include "engine/core/Exceptions.h"
#include "engine/text/Utf16.h"

namespace engine {
namespace {

[[noreturn]] void BadComposite() {
    throw FormatException("Input string was not in a correct format.");
}

}  // namespace

// kind_ tells which member of the union was written, so each case must read that same one. Null,
// bool, char and text ignore the format.
std::string FormatArg::Text(std::string_view format, const CultureInfo& culture) const {
    switch (kind_) {
        case Kind::Null:
            return "";
        case Kind::Bool:
            return u_.i ? "True" : "False";
        case Kind::Char:
            return std::string(1, static_cast<char>(u_.i));
        case Kind::Text:
            return std::string(text_);
        case Kind::Int:
            // bytes_ keeps the size of the caller's type, which widening to 64 bits would lose.
            return FormatInt64(u_.i, format, culture, bytes_);
        case Kind::UInt:
            return FormatUInt64(u_.u, format, culture, bytes_);
        case Kind::Float:
            return FormatSingle(u_.f, format, culture);
        case Kind::Double:
            return FormatDouble(u_.d, format, culture);
        case Kind::Enum: {
            if (format.empty() || format == "G" || format == "g" || format == "F" || format == "f") {
                if (!info_) return std::to_string(u_.i);
                if (format == "F" || format == "f") {
                    // Works on a copy, because the registration is shared by all users of the
                    // enum.
                    EnumInfo asFlags = *info_;
                    asFlags.flags = true;
                    return asFlags.Format(u_.i);
                }
                return info_->Format(u_.i);
            }
            if (format == "D" || format == "d") return std::to_string(u_.i);
            if (format[0] == 'X' || format[0] == 'x') {
                // A bare X becomes two digits per byte, so a 4-byte enum uses "X8"; a format like
                // "X2" passes unchanged.
                return FormatInt64(u_.i,
                                   format.size() == 1 ? std::string(1, format[0]) + std::to_string(bytes_ * 2)
                                                      : std::string(format),
                                   culture, bytes_);
            }
            throw FormatException(
                "Format String can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or \"d\".");
        }
        case Kind::Object:
            // print_ was chosen together with object_ and casts it back to its real type. The
            // culture is not passed on.
            return print_(object_, format);
    }
    return "";
}

std::string FormatList(const CultureInfo& culture, std::string_view f, std::span<const FormatArg> args) {
    std::string out;
    // Only an estimate to save reallocations; longer output still grows.
    out.reserve(f.size() + 16 * args.size());
    size_t i = 0;
    while (i < f.size()) {
        char ch = f[i];
        // Outside an item a closing brace is legal only when doubled.
        if (ch == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            BadComposite();
        }
        if (ch != '{') {
            out += ch;
            ++i;
            continue;
        }
        // Tested before an item is opened: in "{{{0}}}" the first two braces give "{", the third
        // opens the item, and the last two give "}".
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        auto skipSpaces = [&] {
            while (i < f.size() && f[i] == ' ') ++i;
        };
        // The index must follow the brace at once; blanks are allowed only after it.
        if (i >= f.size() || f[i] < '0' || f[i] > '9') BadComposite();
        size_t index = 0;
        while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
            index = index * 10 + static_cast<size_t>(f[i++] - '0');
            // Checked after each digit, so the number can never grow enough to overflow.
            if (index >= 1000000) BadComposite();
        }
        skipSpaces();
        int alignment = 0;
        bool leftAlign = false;
        if (i < f.size() && f[i] == ',') {
            ++i;
            skipSpaces();
            // The sign is kept apart from the width, so alignment is never negative and the later
            // cast to size_t holds.
            if (i < f.size() && f[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= f.size() || f[i] < '0' || f[i] > '9') BadComposite();
            while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
                alignment = alignment * 10 + (f[i++] - '0');
                if (alignment >= 1000000) BadComposite();
            }
            skipSpaces();
        }
        std::string itemFormat;
        if (i < f.size() && f[i] == ':') {
            ++i;
            while (true) {
                if (i >= f.size()) BadComposite();
                // A doubled brace is literal text here too, so "{0:F2}}" does not close the item
                // and throws.
                if (f[i] == '}') {
                    if (i + 1 < f.size() && f[i + 1] == '}') {
                        itemFormat += '}';
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (f[i] == '{') {
                    if (i + 1 < f.size() && f[i + 1] == '{') {
                        itemFormat += '{';
                        i += 2;
                        continue;
                    }
                    BadComposite();
                }
                itemFormat += f[i++];
            }
        }
        // Catches items that end early, such as "{0", or have stray text after the index or width.
        if (i >= f.size() || f[i] != '}') BadComposite();
        ++i;
        // Checked once the item is complete, so a malformed item reports its syntax first.
        if (index >= args.size()) {
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument list.");
        }
        std::string text = args[index].Text(itemFormat, culture);
        size_t width = static_cast<size_t>(alignment);
        // The width counts UTF-16 units, not bytes, and is measured only when one was asked for.
        // Longer text is never cut.
        size_t units = width > 0 ? Utf16Length(text) : 0;
        if (units < width) {
            if (leftAlign) {
                out += text;
                out.append(width - units, ' ');
            } else {
                out.append(width - units, ' ');
                out += text;
            }
        } else {
            out += text;
        }
    }
    return out;
}

}  // namespace engine
