#pragma once

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// Runs `work` as a user without privileges, for whom a read-only folder is
// read-only and a folder without search permission is closed: in a child
// process when the test runs as the superuser. True when `work` answered
// true.
inline bool asOrdinaryUser(const std::function<bool()>& work)
{
    if (geteuid() != 0)
        return work();
    const pid_t child = fork();
    if (child == 0) {
        const bool ok = setgid(65534) == 0 && setuid(65534) == 0 && work();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
