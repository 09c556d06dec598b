#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace engine::test {

/// Takes away the powers that let root read and write past file permissions, so a read-only file or
/// folder is read-only to this process even when the tests run as root. Only for a child process.
inline bool DropFileOverrides() {
    if (geteuid() != 0) return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        const unsigned mask = ~(1u << (cap % 32));
        data[cap / 32].effective &= mask;
        data[cap / 32].permitted &= mask;
        data[cap / 32].inheritable &= mask;
    }
    return syscall(SYS_capset, &header, data) == 0;
}

/// Runs `body` in a forked child and returns what it reports: an empty text when all went well,
/// else the problems it found (or how it ended, if it did not end normally).
inline std::string InChild(const std::function<std::string()>& body) {
    int report[2];
    if (pipe(report) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(report[0]);
        const std::string problems = body();
        const bool sent =
            write(report[1], problems.data(), problems.size()) == static_cast<ssize_t>(problems.size());
        _exit(sent ? 0 : 3);
    }
    close(report[1]);
    std::string problems;
    char buffer[512];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) problems.append(buffer, size_t(n));
    close(report[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return problems + "lost the child\n";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        problems += "the child ended with status " + std::to_string(status) + "\n";
    return problems;
}

}  // namespace engine::test
