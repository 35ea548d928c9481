/*
 * Points XDG_RUNTIME_DIR at a folder private to this user, keeping a value that is already there.
 * EnsureEnv tries one fixed name per user, which later runs can reuse, and falls back to a fresh
 * random name when MakePrivate refuses it.
 */
#include "engine/core/RuntimeDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine::RuntimeDir {

bool MakePrivate(const std::string& dir) {
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    // lstat looks at the link itself, so a symbolic link fails the folder test. Mode 0750 fails
    // too, as 0750 & 077 leaves 050.
    if (lstat(dir.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

void EnsureEnv() {
    if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set && *set) return;
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp ? tmp : "/tmp";
    const std::string usual = base + "/laststreet-runtime-" + std::to_string(getuid());
    if (MakePrivate(usual)) {
        setenv("XDG_RUNTIME_DIR", usual.c_str(), 0);
        return;
    }
    Log::Warning("runtime folder " + usual + " is not ours alone; using a fresh one");
    std::string pattern = usual + "-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable, terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        Log::Warning(std::string("no private runtime folder: ") + std::strerror(errno));
        return;
    }
    setenv("XDG_RUNTIME_DIR", name.data(), 0);
}

}  // namespace engine::RuntimeDir
