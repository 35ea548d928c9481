// The game's composition root: reads the command line, sets up the engine
// modules and the game's subsystems, wires the subsystems' entry points
// together and runs the loop.
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<CommandLine> cl = ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "laststreet: %s\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    return RunGame(*cl, argv[0]);
}
