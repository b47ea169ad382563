#include "common/core/instancelock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
