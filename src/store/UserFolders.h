#pragma once

#include <string>

namespace tembrel {

// The user's folders as the XDG base directory rules name them: a
// variable's folder when it is an absolute path (a relative one is
// ignored, as the rules ask), else the usual folder in the home folder.
namespace UserFolders {

// $HOME, or the user database's home when HOME is unset or empty, as the
// desktop's programs have it; empty when there is none.
std::string home();

// variable's folder (XDG_DATA_HOME, XDG_CONFIG_HOME, ...) when it is
// absolute, else underHome in the home folder (".local/share", ".config");
// empty when there is no home.
std::string folder(const char *variable, const char *underHome);

} // namespace UserFolders
} // namespace tembrel
