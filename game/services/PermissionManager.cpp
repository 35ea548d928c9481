/*
 * Reports storage permissions as already granted. HasPermission answers true for every name, so
 * CheckPermission succeeds and the loop in GetPermission requests nothing.
 */
#include "game/services/PermissionManager.h"

#include "engine/core/Log.h"

const std::vector<std::string>& PermissionManager::permissions() {
    static const std::vector<std::string> list{"ExternalStorageRead", "ExternalStorageWrite"};
    return list;
}

// This build keeps its data in its own folder, which needs no permission.
bool PermissionManager::HasPermission(const std::string&) { return true; }

bool PermissionManager::CheckPermission() {
    // One refused permission is enough to fail the whole check.
    for (const std::string& p : permissions())
        if (!HasPermission(p)) return false;
    return true;
}

void PermissionManager::GetPermission() {
    engine::Log::Info("permissions: none needed on this platform; continuing as granted");
    for (const std::string& p : permissions())
        if (!HasPermission(p)) RequestPermission(p);
}

void PermissionManager::RequestPermission(const std::string& type) {
    // Only logs; a platform with real permissions would need its request here and a real answer in
    // HasPermission.
    engine::Log::Info("permissions: " + type + " is granted on this platform");
}
