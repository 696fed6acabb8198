/*
 * Finds the home folder and the XDG folders, taking HOME first and falling back to the user
 * database's entry when HOME is unset or empty.
 */
#include "UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace tembrel::UserFolders {

std::string home()
{
    if (const char *set = std::getenv("HOME"); set && *set)
        return set;
    struct passwd entry {};
    struct passwd *found = nullptr;
    // The entry's strings are written here; an entry too long for it makes getpwuid_r fail, and
    // the home is then empty.
    std::string buffer(16384, '\0');
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir == '/')
        return found->pw_dir;
    return {};
}

std::string folder(const char *variable, const char *underHome)
{
    // A relative path is ignored, unlike HOME above.
    if (const char *set = std::getenv(variable); set && *set == '/')
        return set;
    const std::string own = home();
    if (own.empty())
        return {};
    return (std::filesystem::path(own) / underHome).string();
}

} // namespace tembrel::UserFolders
