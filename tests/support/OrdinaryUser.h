#pragma once

#include <filesystem>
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

// Lets a user without privileges read and write `folder` and every file in
// it (a test's databases, say), for a step that runs as that user.
inline void openToOrdinaryUser(const char* folder)
{
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            std::filesystem::permissions(entry.path(),
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                                             | std::filesystem::perms::group_read | std::filesystem::perms::group_write
                                             | std::filesystem::perms::others_read | std::filesystem::perms::others_write);
}
