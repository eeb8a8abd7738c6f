// The headless game. Starts the engine, loads the start-up scene and runs frames.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/Debug.h"

int main(int argc, char** argv) {
    double seconds = 3.0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") {
            std::printf("usage: tolvern [--seconds N]\n");
            return 0;
        } else if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        }
    }
    engine::Debug::Log("tolvern start");
    (void)seconds;
    return 0;
}
