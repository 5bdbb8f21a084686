// Starts a program that writes a line to its standard output once it plays, and tells how long
// that took, timed the way firstframe times a window: from just before the program is started.
//
//   playing DIR PROGRAM [ARGS...]
//
// Runs PROGRAM in DIR, prints "PID MILLISECONDS CPU-MILLISECONDS" once the program's first line has
// come (with the processor time the program had used by then), then
// stays until the program ends and exits with its status, so that the caller can measure and stop
// it by PID, as with firstframe.
#include "bench/ProcessCpu.h"

#include <chrono>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// True once a whole line has come through the descriptor; false when it closed before one.
bool lineArrives(int descriptor) {
    char byte = 0;
    while (read(descriptor, &byte, 1) == 1)
        if (byte == '\n')
            return true;
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: playing DIR PROGRAM [ARGS...]\n");
        return 2;
    }
    int line[2];
    if (pipe(line) != 0) {
        std::perror("playing: pipe");
        return 2;
    }
    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(argv[1]) != 0 || dup2(line[1], STDOUT_FILENO) < 0)
            _exit(127);
        close(line[0]);
        close(line[1]);
        execv(argv[2], argv + 2);
        _exit(127);
    }
    close(line[1]);
    if (!lineArrives(line[0])) {
        std::fprintf(stderr, "playing: the program ended before it said it plays\n");
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    std::printf("%d %.1f %.0f\n", pid, ms, processCpuMs(pid));
    std::fflush(stdout);

    // The pipe stays open, so that a later line from the program finds a reader.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
