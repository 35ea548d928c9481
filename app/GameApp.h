#pragma once
#include "CommandLine.h"

int RunGame(const CommandLine& cl, const char* executablePath);
