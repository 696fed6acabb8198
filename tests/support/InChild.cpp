/*
 * Runs a callback in a forked child and returns its string through a pipe. The parent reads to end
 * of file, then waits, and keeps the text only if the child exited normally with status 0.
 */
#include "InChild.h"

#include <sys/wait.h>
#include <unistd.h>

namespace tembrel::test {

std::optional<std::string> inChild(bool asNobody, const std::function<std::string()> &work)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The group is dropped before the user, because after setuid the process may no longer
        // change its group; a failed drop ends the child with status 1.
        if (asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(1);
        const std::string told = work();
        const bool whole =
            ::write(pipeEnds[1], told.data(), told.size()) == static_cast<ssize_t>(told.size());
        ::_exit(whole ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string told;
    char buffer[4096];
    // Reading to end of file before waitpid keeps a child whose output is larger than the pipe's
    // buffer from blocking forever.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return told;
}

} // namespace tembrel::test
