// A child process's output, taken only where it ends well and in time.
#include "sound/alert/ChildOutput.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;

// The 20 s default leaves a slow machine ample time, so the cases that don't test the deadline
// fail only on what the script does.
std::optional<std::string> shell(const std::string& script, std::chrono::milliseconds timeout = 20s,
                                 std::size_t limit = 64 * 1024) {
    return childOutput({"sh", "-c", script}, timeout, limit);
}

TEST(ChildOutputTest, TheOutputOfAChildThatSucceeds) {
    struct Case {
        const char* script;
        std::optional<std::string> expected;
    };
    // An empty optional differs from "": `true` succeeds and prints nothing, while a failing exit
    // or death by signal drops even what was already printed. The last case writes 70000 bytes,
    // past the default limit of 65536.
    const Case cases[] = {
        {"printf 'one\\ntwo\\n'", "one\ntwo\n"},
        {"true", ""},
        {"echo out; echo err >&2", "out\n"},
        {"cat", ""}, // its input is /dev/null, not the game's
        {"echo partial; exit 3", {}},
        {"kill -TERM $$", {}},
        {"head -c 70000 /dev/zero", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell(c.script), c.expected) << c.script;
}

TEST(ChildOutputTest, AProgramThatIsNotThereSaysNothing) {
    EXPECT_EQ(childOutput({"piko-no-such-program"}, 20s), std::nullopt);
    EXPECT_EQ(childOutput({}, 20s), std::nullopt);
}

TEST(ChildOutputTest, TheOutputMayFillTheLimitButNotPassIt) {
    // Four bytes at a limit of 4 are kept whole; a fifth makes the result empty rather than cut to
    // "1234".
    EXPECT_EQ(shell("printf 1234", 20s, 4), "1234");
    EXPECT_EQ(shell("printf 12345", 20s, 4), std::nullopt);
}

TEST(ChildOutputTest, TheChildStartsWithNoSignalBlockedWhereTheCallerBlocksThem) {
    sigset_t terminate, before;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    // A blocked signal stays blocked across fork and exec. A child that kept this mask would leave
    // its own SIGTERM pending and go on to print "survived".
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &terminate, &before), 0);
    EXPECT_EQ(shell("kill -TERM $$; echo survived"), std::nullopt);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// Runs the script with a short deadline and checks that the call returned long before the child
// would have ended, and that the child is gone.
void expectKilledAtTheDeadline(const std::string& script) {
    const auto start = std::chrono::steady_clock::now();
    // `$$` is the shell's process id, and the scripts' `exec` keeps it, so the file names the very
    // process that sleeps.
    EXPECT_EQ(shell("echo $$ >\"$PIKO_CHILD_PID\"; " + script, 300ms), std::nullopt) << script;
    // 50 s lies far above the 300 ms deadline, for slow machines, yet below the 60 s the child
    // would sleep.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 50s) << script;
}

TEST(ChildOutputTest, AChildStillRunningAtTheDeadlineIsKilled) {
    const std::string pidFile = testing::TempDir() + "child-output-pid";
    ::setenv("PIKO_CHILD_PID", pidFile.c_str(), 1);
    // The second script gives up its output pipe at once, so the reader sees the end of output
    // while the child still runs; the deadline must also bound the wait for its exit.
    for (const char* script : {"exec sleep 60", "exec >/dev/null; exec sleep 60"}) {
        expectKilledAtTheDeadline(script);
        FILE* file = std::fopen(pidFile.c_str(), "r");
        ASSERT_NE(file, nullptr) << script;
        int pid = 0;
        ASSERT_EQ(std::fscanf(file, "%d", &pid), 1) << script;
        std::fclose(file);
        // Signal 0 sends nothing and only asks whether the process exists. A killed child that
        // nobody has waited for still exists, so this also checks that it was reaped.
        EXPECT_NE(::kill(pid, 0), 0) << script << ": the child still runs";
    }
    ::unsetenv("PIKO_CHILD_PID");
}

} // namespace
