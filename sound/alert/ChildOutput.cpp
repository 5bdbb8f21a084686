#include "sound/alert/ChildOutput.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }
    int get() const { return m_fd; }
    void reset() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// The child's standard streams and nothing more of the game's files: the game's other descriptors
// are not all close-on-exec.
struct SpawnActions {
    posix_spawn_file_actions_t actions;
    explicit SpawnActions(int outputFd) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

// The toolkit and the sound server's client block or ignore signals on their threads; a child
// inherits both, so it starts with every signal at its default and none blocked.
struct SpawnAttributes {
    posix_spawnattr_t attributes;
    SpawnAttributes() {
        posix_spawnattr_init(&attributes);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
};

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Reads until the child closes its output, the deadline passes or the output exceeds the limit.
bool readAll(int fd, Clock::time_point deadline, std::size_t limit, std::string& output) {
    char buffer[4096];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, millisecondsUntil(deadline));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        output.append(buffer, static_cast<std::size_t>(count));
        if (output.size() > limit)
            return false;
    }
}

// Waits for the child's end until the deadline: a child that closed its output may still run.
bool exitedInTime(int pidFd, Clock::time_point deadline) {
    for (;;) {
        pollfd ended{pidFd, POLLIN, 0};
        const int polled = ::poll(&ended, 1, millisecondsUntil(deadline));
        if (polled < 0 && errno == EINTR)
            continue;
        return polled > 0;
    }
}

// Reaps the child, killing it first unless it has ended; true where it exited with status 0.
bool reap(pid_t pid, bool ended) {
    if (!ended)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::optional<std::string> childOutput(const std::vector<std::string>& command,
                                       std::chrono::milliseconds timeout, std::size_t limit) {
    const Clock::time_point deadline = Clock::now() + timeout;
    int fds[2];
    if (command.empty() || ::pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    FileDescriptor readEnd(fds[0]), writeEnd(fds[1]);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    {
        const SpawnActions actions(writeEnd.get());
        const SpawnAttributes attributes;
        if (::posix_spawnp(&pid, argv[0], &actions.actions, &attributes.attributes, argv.data(),
                           environ) != 0)
            return std::nullopt;
    }
    writeEnd.reset(); // else the pipe never reaches its end
    // Readable once the child ends, so its end is waited for with a deadline too. Without one
    // (Linux before 5.3) the child counts as hung.
    const FileDescriptor pidFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    std::string output;
    const bool complete = readAll(readEnd.get(), deadline, limit, output);
    const bool ended = complete && pidFd.get() >= 0 && exitedInTime(pidFd.get(), deadline);
    if (!reap(pid, ended))
        return std::nullopt;
    return output;
}
