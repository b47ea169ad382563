// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/instancelock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/testdir.h"

using common::InstanceLock;
using testing_support::TestDir;

TEST(InstanceLock, OneHolderAtATimeAndNoneAfterItEnds) {
    TestDir dir;
    const auto file = dir.file("numkey.lock");
    // A file left behind by a killed program locks nothing.
    dir.writeBytes("numkey.lock", "4242\n");
    {
        InstanceLock first, second;
        EXPECT_TRUE(first.acquire(file));
        EXPECT_FALSE(second.acquire(file));
    }
    // Another process holds it while it runs and lets go when it is killed.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock held;
        char ok = held.acquire(file) ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    InstanceLock mine;
    EXPECT_FALSE(mine.acquire(file));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(mine.acquire(file));
    ::close(ready[0]);
    ::close(ready[1]);
    // A folder that takes no lock file stops nobody.
    InstanceLock nowhere;
    EXPECT_TRUE(nowhere.acquire(dir.file("nincs/numkey.lock")));
}

// Anything at the lock's place that is not a regular file of this user with a single name is
// not used as a lock, and is neither truncated nor written: a hard link to a file of the user,
// a link, a pipe, a folder (and, made by root, another user's file). The program starts.
TEST(InstanceLock, TakesNoFileItMustNotWrite) {
    TestDir dir;
    dir.writeBytes("kulcs.txt", "01 02 03 \r\n");
    const auto lock = dir.file("numkey.lock");
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a hard link", [&] { std::filesystem::create_hard_link(dir.file("kulcs.txt"), lock); }},
        {"a symbolic link", [&] { std::filesystem::create_symlink(dir.file("kulcs.txt"), lock); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
        {"a folder", [&] { std::filesystem::create_directory(lock); }},
        {"another user's file",
         [&] {
             dir.writeBytes("numkey.lock", "01 02 03 \r\n");
             if (::geteuid() == 0) {
                 ASSERT_EQ(::chown(lock.c_str(), 65534, 65534), 0);
             }
         }},
    };
    for (const auto& [what, make] : cases) {
        if (std::string(what) == "another user's file" && ::geteuid() != 0) continue;
        make();
        InstanceLock first;
        EXPECT_TRUE(first.acquire(lock)) << what;
        EXPECT_FALSE(first.holds()) << what;
        EXPECT_EQ(dir.readBytes("kulcs.txt"), "01 02 03 \r\n") << what;
        std::error_code ec;
        if (std::filesystem::is_regular_file(lock, ec) && !std::filesystem::is_symlink(lock, ec)) {
            EXPECT_EQ(dir.readBytes("numkey.lock"), "01 02 03 \r\n") << what;
        }
        std::filesystem::remove(lock, ec);
    }
    // A lock file of this user left by an earlier run is locked as it is; a new one gets the
    // number of the process that holds it.
    dir.writeBytes("numkey.lock", "4242\n");
    {
        InstanceLock mine;
        EXPECT_TRUE(mine.acquire(lock));
        EXPECT_TRUE(mine.holds());
        EXPECT_EQ(dir.readBytes("numkey.lock"), "4242\n");
    }
    // Also one its owner may only read (a lock is taken on it open for reading).
    ASSERT_EQ(::chmod(lock.c_str(), 0400), 0);
    {
        InstanceLock mine;
        EXPECT_TRUE(mine.acquire(lock));
        EXPECT_TRUE(mine.holds());
        EXPECT_EQ(dir.readBytes("numkey.lock"), "4242\n");
    }
    std::filesystem::remove(lock);
    InstanceLock fresh;
    EXPECT_TRUE(fresh.acquire(lock));
    EXPECT_TRUE(fresh.holds());
    EXPECT_EQ(dir.readBytes("numkey.lock"), std::to_string(::getpid()) + "\n");
}

// The lock files lie in a folder only the user can write: the runtime folder, else a folder of
// his own in his cache, else the program folder; never in a folder others can write to.
TEST(InstanceLock, ItsFolderIsOneOnlyTheUserCanWrite) {
    TestDir dir;
    using P = std::filesystem::perms;
    const auto runtime = dir.file("run"), cache = dir.file("cache"), program = dir.file("prog");
    for (const auto& d : {runtime, cache, program}) {
        std::filesystem::create_directory(d);
        std::filesystem::permissions(d, P::owner_all);
    }
    EXPECT_EQ(common::instanceLockFolder(runtime, cache, program), runtime);

    // No runtime folder: a private folder of the cache, made for it.
    EXPECT_EQ(common::instanceLockFolder({}, cache, program), cache / "kulcs");
    EXPECT_EQ(std::filesystem::status(cache / "kulcs").permissions() & P::mask, P::owner_all);
    // One that others may write is passed by, and so is a link in its place.
    std::filesystem::permissions(runtime, P::all);
    EXPECT_EQ(common::instanceLockFolder(runtime, cache, program), cache / "kulcs");
    std::filesystem::permissions(cache / "kulcs", P::owner_all | P::group_write);
    EXPECT_EQ(common::instanceLockFolder(runtime, cache, program), program);
    std::filesystem::remove(cache / "kulcs");
    std::filesystem::create_directory_symlink(program, cache / "kulcs");
    EXPECT_EQ(common::instanceLockFolder(runtime, cache, program), program);
    std::filesystem::permissions(program, P::all | P::sticky_bit);
    EXPECT_EQ(common::instanceLockFolder(runtime, cache, program), std::filesystem::path());
    // Another user's folder, however closed (made by root).
    if (::geteuid() == 0) {
        std::filesystem::permissions(runtime, P::owner_all);
        ASSERT_EQ(::chown(runtime.c_str(), 65534, 65534), 0);
        EXPECT_EQ(common::instanceLockFolder(runtime, {}, {}), std::filesystem::path());
    }
}
