#pragma once
// Application values the game reads. All of them are plain settable statics: the headless
// runner sets the real ones at start, tests set what they need and call Reset().
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, LinuxEditor, WindowsPlayer, OSXEditor };

class Application {
public:
    static inline std::string version = "1.0.0";
    static inline RuntimePlatform platform = RuntimePlatform::Android;
    static inline bool isEditor = false;
    static inline bool isDebugBuild = false;
    static inline bool runInBackground = false;
    static inline int targetFrameRate = -1;
    // Screen sleep timeout in seconds; -1 means never sleep.
    static inline int sleepTimeout = -2;
    static inline bool quitRequested = false;
    static inline std::vector<std::string> openedUrls;

    // The data folder: $TOLVERN_DATA_DIR, else $XDG_DATA_HOME/tolvern, else
    // ~/.local/share/tolvern. Read at each call, so a changed environment takes effect.
    static std::string persistentDataPath();

    static void Quit() { quitRequested = true; }
    // Nothing is opened headless; the address is recorded for tests.
    static void OpenURL(const std::string& url) { openedUrls.push_back(url); }

    static void Reset();
};

class SystemInfo {
public:
    static inline int systemMemorySize = 4096;  // MB
    static inline std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
    static inline std::string deviceModel = "Tolvern Headless";
    static inline std::string operatingSystem = "Android OS 13 / API-33 (TQ3A.230805.001/headless)";

    static void Reset();
};

}  // namespace engine
