#pragma once
#include "CommandLine.h"

// Plays the game the command line asks for until it quits; the exit code.
int RunGame(const CommandLine& cl, const char* executablePath);

// The same in two halves, for a caller that drives the frames itself:
// OpenGame sets everything up and loads the first scene (0, or the exit
// code when the game cannot start); CloseGame writes what the command line
// asks for at exit, shuts down and returns the final exit code.
int OpenGame(const CommandLine& cl, const char* executablePath);
int CloseGame(int code);

// The composition root: every subsystem installed and its seams filled in,
// as the game a player starts has them (the wiring test boots this too).
void WireSubsystems(const CommandLine& cl);
