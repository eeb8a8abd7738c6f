/*
 * Keeps one shared object for each supported culture and a process-wide pointer to the current
 * one. Lookups by name return references to these shared objects, which live until static
 * destruction. The pointer is read and written only under one mutex, while the lookup itself takes
 * no lock.
 */
#include "engine/text/CultureInfo.h"

#include <deque>
#include <mutex>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

CultureInfo MakeGerman() {
    CultureInfo c;
    c.name = "de-DE";
    c.decimalSeparator = ",";
    c.groupSeparator = ".";
    return c;
}

CultureInfo MakeEnglish() {
    CultureInfo c;
    c.name = "en-US";
    return c;
}

// A function-local static is built on first use, so this works even when a culture is set during
// static initialization elsewhere.
std::mutex& CurrentMutex() {
    static std::mutex m;
    return m;
}

// Replaced cultures are kept alive: callers may hold a reference to an earlier current one.
const CultureInfo*& CurrentSlot() {
    static const CultureInfo* current = &CultureInfo::InvariantCulture();
    return current;
}

const CultureInfo* Known(std::string_view name) {
    static const CultureInfo german = MakeGerman();
    static const CultureInfo english = MakeEnglish();
    if (name.empty() || name == "invariant") return &CultureInfo::InvariantCulture();
    if (name == "de-DE") return &german;
    if (name == "en-US") return &english;
    return nullptr;
}

}  // namespace

const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant;
    return invariant;
}

const CultureInfo& CultureInfo::CurrentCulture() {
    std::lock_guard lock(CurrentMutex());
    return *CurrentSlot();
}

void CultureInfo::SetCurrentCulture(const CultureInfo& culture) {
    std::lock_guard lock(CurrentMutex());
    // Identity decides, not the name: an edited copy still called de-DE differs in address and is
    // stored as a copy below.
    const CultureInfo* known = Known(culture.name);
    if (known == &culture || &culture == &InvariantCulture()) {
        CurrentSlot() = &culture;
        return;
    }
    static std::deque<CultureInfo> kept;  // see CurrentSlot; a deque keeps addresses stable
    kept.push_back(culture);
    CurrentSlot() = &kept.back();
}

const CultureInfo& CultureInfo::GetCultureInfo(std::string_view name) {
    if (const CultureInfo* known = Known(name)) return *known;
    throw ArgumentException("Culture is not supported.\nParameter name: name\n" + std::string(name) +
                            " is an invalid culture identifier.");
}

}  // namespace engine
