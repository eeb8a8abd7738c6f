#pragma once

namespace Tolvern {
namespace Paint {

// How an on-screen shape grows: over SmoothDuration seconds from StartScale of its radius.
struct SmoothDrawProperties {
    float SmoothDuration = 0.0f;
    float StartScale = 0.0f;
};

}  // namespace Paint
}  // namespace Tolvern
