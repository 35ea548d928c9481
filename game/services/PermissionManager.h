// The storage permissions a phone build asks for. The desktop and the
// browser grant file access to every program, so nothing is asked: the
// checks report granted and one log line says so. Owns no state.
#pragma once
#include <string>
#include <vector>

struct PermissionManager {
    static const std::vector<std::string>& permissions();

    // True when every listed permission is granted.
    static bool CheckPermission();
    static bool HasPermission(const std::string& type);
    // Requests each listed permission that is not granted.
    static void GetPermission();
    static void RequestPermission(const std::string& type);
};
