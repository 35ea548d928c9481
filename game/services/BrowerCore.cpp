/*
 * Hands the address to engine::App and returns its answer unchanged.
 */
#include "game/services/BrowerCore.h"

#include "engine/platform/App.h"

bool BrowerCore::OpenUrl(std::string_view url) { return engine::App::OpenUrl(url); }
