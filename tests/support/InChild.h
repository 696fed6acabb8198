#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tembrel::test {

// Runs work in a child process and gives back what it returned; nothing when
// the child could not run it whole. With asNobody, the child runs as the
// user nobody when the test runs as root, so that permission bits bind it
// as they bind a person (the caller gives nobody the files it needs).
std::optional<std::string> inChild(bool asNobody, const std::function<std::string()> &work);

} // namespace tembrel::test
