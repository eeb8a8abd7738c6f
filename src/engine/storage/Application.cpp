/*
 * Resolves the data folder from the environment and puts the settable statics back to their
 * defaults. Reset repeats the initial values given in the header, so a default must be changed in
 * both places.
 */
#include "engine/storage/Application.h"

#include <cstdlib>

namespace engine {

std::string Application::persistentDataPath() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("TOLVERN_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tolvern";
    const char* home = std::getenv("HOME");
    // Without HOME the path becomes relative to the working directory.
    return std::string(home && *home ? home : ".") + "/.local/share/tolvern";
}

void Application::Reset() {
    version = "1.0.0";
    platform = RuntimePlatform::Android;
    isEditor = false;
    isDebugBuild = false;
    runInBackground = false;
    targetFrameRate = -1;
    sleepTimeout = -2;
    quitRequested = false;
    openedUrls.clear();
}

void SystemInfo::Reset() {
    systemMemorySize = 4096;
    deviceUniqueIdentifier = "00000000000000000000000000000000";
    deviceModel = "Tolvern Headless";
    operatingSystem = "Android OS 13 / API-33 (TQ3A.230805.001/headless)";
}

}  // namespace engine
