// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/plainuser.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

bool asUnprivilegedUser(const std::function<bool()>& body) {
    if (::geteuid() != 0) return body();
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // The groups go first: root's supplementary groups would otherwise stay with the child.
        bool dropped =
            ::setgroups(0, nullptr) == 0 && ::setgid(kPlainUser) == 0 && ::setuid(kPlainUser) == 0;
        ::_exit(dropped && body() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool asPlainUserOf(const std::filesystem::path& folder, const std::function<bool()>& body,
                   bool ownFiles) {
    if (::geteuid() != 0) return body();
    std::error_code ec;
    if (ownFiles)
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (::lchown(entry.path().c_str(), kPlainUser, kPlainUser) != 0) return false;
    if (ec || ::chown(folder.c_str(), kPlainUser, kPlainUser) != 0) return false;
    return asUnprivilegedUser(body);
}

bool plainUserReaches(const std::filesystem::path& folder) {
    if (::geteuid() != 0) return true;
    return asUnprivilegedUser([&] {
        struct stat st {};
        return ::stat(folder.c_str(), &st) == 0;
    });
}

std::string unreachableFolderNote(const std::filesystem::path& folder) {
    return "uid " + std::to_string(kPlainUser) + " cannot reach the test folder " +
           folder.string() + " (set TMPDIR to a folder every user can enter)";
}

}  // namespace testing_support
