#pragma once
// Holds each system call of a forked child until a plan decides on it: let it run, fail it with
// an error, or kill the process just before it. A fault or a kill then lands at a chosen step of
// the code under test, the same step on a fast machine and on a busy one.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

struct SystemCallPlan {
    int killBeforeCall = 0;     // the process dies before its n-th call from the gate on; 0: never
    long failingCall = -1;      // this system call (SYS_...) fails with `error`
    int failFromOccurrence = 1; // from its n-th occurrence on
    int error = EIO;
};

namespace systemCallGate {

// Decides on every call of the gated thread. It runs on a thread of its own that was started
// before the gate, so its own calls pass freely, and it neither allocates nor locks once it runs:
// the gated thread may be held inside the allocator, with its lock taken.
inline void decide(std::atomic<bool>& running, const std::atomic<int>& listener,
                   SystemCallPlan plan) {
    // Each call it makes, once now, so that a runtime wrapping them sets itself up before the gate.
    seccomp_notif call;
    std::memset(&call, 0, sizeof call);
    ::ioctl(-1, SECCOMP_IOCTL_NOTIF_RECV, &call);
    ::kill(::getpid(), 0);
    running.store(true);
    int fd;
    while ((fd = listener.load()) < 0)
        sched_yield();
    int calls = 0, occurrences = 0;
    for (;;) {
        std::memset(&call, 0, sizeof call);
        if (::ioctl(fd, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0) {
            if (errno == EINTR)
                continue;
            ::_exit(3);
        }
        if (++calls == plan.killBeforeCall)
            ::kill(::getpid(), SIGKILL);
        seccomp_notif_resp answer;
        std::memset(&answer, 0, sizeof answer);
        answer.id = call.id;
        if (static_cast<long>(call.data.nr) == plan.failingCall &&
            ++occurrences >= plan.failFromOccurrence)
            answer.error = -plan.error;
        else
            answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        // A call whose caller has gone meanwhile cannot be answered; nothing is lost.
        ::ioctl(fd, SECCOMP_IOCTL_NOTIF_SEND, &answer);
    }
}

} // namespace systemCallGate

// Puts the calling thread behind the gate for the rest of the child's life; call it in a forked
// child only, right before the code the plan is about. "" when done, else why it cannot be here.
inline std::string gateSystemCalls(const SystemCallPlan& plan) {
    static std::atomic<bool> running{false};
    static std::atomic<int> listener{-1};
    std::thread(systemCallGate::decide, std::ref(running), std::cref(listener), plan).detach();
    // A thread still starting may want a lock of the runtime's that a held call keeps taken.
    while (!running.load())
        sched_yield();
    // Should the child still hang, it ends rather than the test.
    constexpr unsigned kHungSeconds = 120;
    ::alarm(kHungSeconds);
    sock_filter everyCall[] = {BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF)};
    const sock_fprog program{1, everyCall};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return std::string("no_new_privs: ") + std::strerror(errno);
    const long fd =
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program);
    if (fd < 0)
        return std::string("no seccomp listener: ") + std::strerror(errno);
    // From here on every call of this thread waits for the decider, which is only now told where
    // to listen: telling it by a call would wait forever.
    listener.store(static_cast<int>(fd));
    return "";
}
