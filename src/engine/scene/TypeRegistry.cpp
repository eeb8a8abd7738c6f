/*
 * Keeps one entry per C++ type and derives its printable names from the compiler's type name. On
 * the first request for a type, Of demangles the name, converts it to the dotted form, cuts the
 * short name from that and stores the entry. Later requests return the same entry, so a name or
 * factory set on it is seen by later lookups. FindByName sees only types that have already passed
 * through Of.
 */
#include "engine/scene/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Each TypeInfo is allocated on its own, so the references Of returns and the pointers in order
// stay valid while the map grows.
struct Registry {
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::vector<TypeInfo*> order;  // registration order for name lookups
};

Registry& Reg() {
    static Registry r;
    return r;
}

// The search for the last separator stops at the backtick, because argument names contain dots
// too: "Common.QueuePool`1[System.Int32]" gives "QueuePool" plus "`1", without the argument list.
std::string ShortName(const std::string& full) {
    size_t cut = full.find('`');
    std::string head = cut == std::string::npos ? full : full.substr(0, cut);
    size_t p = head.find_last_of(".+");
    std::string shortName = p == std::string::npos ? head : head.substr(p + 1);
    if (cut != std::string::npos) {
        size_t close = full.find('[', cut);
        shortName += full.substr(cut, close == std::string::npos ? std::string::npos : close - cut);
    }
    return shortName;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return std::string(s.substr(b, e - b));
}

const char* Primitive(const std::string& s) {
    static const std::pair<const char*, const char*> table[] = {
        {"int", "System.Int32"},
        {"unsigned int", "System.UInt32"},
        {"float", "System.Single"},
        {"double", "System.Double"},
        {"bool", "System.Boolean"},
        {"char", "System.Char"},
        {"unsigned char", "System.Byte"},
        {"signed char", "System.SByte"},
        {"short", "System.Int16"},
        {"unsigned short", "System.UInt16"},
        {"long", "System.Int64"},
        {"long long", "System.Int64"},
        {"unsigned long", "System.UInt64"},
        {"unsigned long long", "System.UInt64"},
        {"std::string", "System.String"},
        {"std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "System.String"},
    };
    for (auto& [c, r] : table)
        if (s == c) return r;
    return nullptr;
}

}  // namespace

std::string TypeRegistry::Demangle(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter; on failure the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(type.name());
}

std::string TypeRegistry::RuntimeName(std::string_view demangled) {
    std::string s = Trim(demangled);
    // This must precede the template split, or the expanded spelling of std::string would be taken
    // apart as a generic with three arguments.
    if (const char* p = Primitive(s)) return p;
    size_t lt = s.find('<');
    if (lt == std::string::npos || s.back() != '>') {
        std::string r;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
                r += '.';
                ++i;
            } else {
                r += s[i];
            }
        }
        return r;
    }
    std::string head = RuntimeName(s.substr(0, lt));
    std::vector<std::string> args;
    int depth = 0;
    size_t start = lt + 1;
    // Only commas at depth 0 separate arguments, and the bound leaves out the closing '>'. For
    // "Outer<Inner<float> >" the single piece is "Inner<float> "; the recursive call trims it, so
    // it ends in '>' and is converted as a template in turn.
    for (size_t i = lt + 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == ',' && depth == 0) {
            args.push_back(RuntimeName(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    args.push_back(RuntimeName(s.substr(start, s.size() - 1 - start)));
    std::string r = head + "`" + std::to_string(args.size()) + "[";
    for (size_t i = 0; i < args.size(); ++i) r += (i ? "," : "") + args[i];
    return r + "]";
}

TypeInfo& TypeRegistry::Of(const std::type_info& type) {
    auto& reg = Reg();
    auto it = reg.byType.find(std::type_index(type));
    if (it != reg.byType.end()) return *it->second;
    auto info = std::unique_ptr<TypeInfo>(new TypeInfo{std::type_index(type), "", "", 0, {}, {}});
    info->fullName = RuntimeName(Demangle(type));
    // The engine's own types print without their C++ namespace.
    if (info->fullName.rfind("engine.", 0) == 0) info->fullName.erase(0, 7);
    info->name = ShortName(info->fullName);
    TypeInfo* raw = info.get();
    reg.byType.emplace(std::type_index(type), std::move(info));
    reg.order.push_back(raw);
    return *raw;
}

void TypeRegistry::SetFullName(const std::type_info& type, std::string fullName) {
    TypeInfo& t = Of(type);
    // The short name is taken first because the next line moves fullName away.
    t.name = ShortName(fullName);
    t.fullName = std::move(fullName);
}

TypeInfo* TypeRegistry::FindByName(std::string_view name) {
    auto& reg = Reg();
    // Full names get a complete pass of their own, so an exact match registered late still beats
    // an earlier type that merely shares the short name.
    for (TypeInfo* t : reg.order)
        if (t->fullName == name) return t;
    for (TypeInfo* t : reg.order)
        if (t->name == name) return t;
    return nullptr;
}

}  // namespace engine
