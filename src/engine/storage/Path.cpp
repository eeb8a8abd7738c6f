/*
 * Joins path parts purely as text: nothing is looked up on disk, and "." or ".." stay as written.
 */
#include "engine/storage/Path.h"

namespace engine {

std::string Path::Combine(std::string_view first, std::string_view second) {
    if (second.empty()) return std::string(first);
    if (first.empty() || second.front() == '/') return std::string(second);
    std::string out(first);
    if (out.back() != '/') out += '/';
    out += second;
    return out;
}

}  // namespace engine
