#pragma once
// An installation's first start lasts until its first reply or error from the service: while
// the first-start marker store is absent (or does not read whole).
namespace AT {

class FirstStartHandler {
public:
    FirstStartHandler() = delete;
    static bool IsFirstStart();
    // Writes the marker.
    static void FirstStartOK();
    // Writes the marker, then puts the device in the control cohort.
    static void FirstStartError();
};

}  // namespace AT
