// Starts a program and tells, from outside, when its main window first showed its settled menu
// bar on screen. Both the game and the floor draw the same menu bar in one flush with the rest of
// the window, so the moment that strip of the screen first holds its final pixels is the moment
// the first frame arrived, measured the same way for both.
//
//   firstframe CLIENT_HEIGHT DIR PROGRAM [ARGS...]
//
// Runs PROGRAM in DIR, prints "PID MILLISECONDS CPU-MILLISECONDS" once the frame is seen (the
// processor time the program had used when the frame arrived), then stays until the program ends
// and exits with its status, so that the caller can measure and stop it by PID.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "bench/ProcessCpu.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds after settling that the strip must stay unchanged before it counts as final.
constexpr int kSettleMs = 1500;
constexpr auto kPoll = std::chrono::milliseconds(2);

std::optional<unsigned long> windowPid(Display* display, Window window, Atom pidAtom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success)
        return std::nullopt;
    std::optional<unsigned long> pid;
    if (data && count == 1 && format == 32)
        pid = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// The program's viewable top-level window, looked for at the root and inside the window
// manager's frames.
Window findWindow(Display* display, pid_t pid, Atom pidAtom, int clientHeight) {
    std::function<Window(Window, int)> search = [&](Window parent, int depth) -> Window {
        Window root = 0, up = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, parent, &root, &up, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            if (windowPid(display, children[i], pidAtom) == static_cast<unsigned long>(pid) &&
                attributes.height > clientHeight)
                found = children[i];
            else if (depth > 0)
                found = search(children[i], depth - 1);
        }
        if (children)
            XFree(children);
        return found;
    };
    return search(DefaultRootWindow(display), 2);
}

int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// The menu bar strip's pixels, or nothing while the window cannot be read.
std::optional<std::string> strip(Display* display, Window window, int clientHeight) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    const int height = attributes.height - clientHeight;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    std::string pixels(image->data, static_cast<std::size_t>(image->bytes_per_line * height));
    XDestroyImage(image);
    return pixels;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: firstframe CLIENT_HEIGHT DIR PROGRAM [ARGS...]\n");
        return 2;
    }
    const int clientHeight = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "firstframe: no X display\n");
        return 2;
    }
    // The window may vanish between finding and reading it; that is not an error here.
    XSetErrorHandler(ignoreErrors);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);

    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(argv[2]) != 0)
            _exit(127);
        execv(argv[3], argv + 3);
        _exit(127);
    }

    Window window = 0;
    struct Sample {
        Clock::time_point when;
        double cpuMs;
        std::string pixels;
    };
    std::vector<Sample> samples;
    while (true) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "firstframe: the program ended before its window settled\n");
            return 1;
        }
        if (!window)
            window = findWindow(display, pid, pidAtom, clientHeight);
        if (window) {
            if (auto pixels = strip(display, window, clientHeight)) {
                const auto now = Clock::now();
                if (samples.empty() || samples.back().pixels != *pixels)
                    samples.push_back({now, processCpuMs(pid), std::move(*pixels)});
                if (now - samples.back().when > std::chrono::milliseconds(kSettleMs))
                    break;
            }
        }
        std::this_thread::sleep_for(kPoll);
    }
    // The first moment the strip showed what it settled on.
    const Sample* first = &samples.back();
    for (const Sample& sample : samples)
        if (sample.pixels == samples.back().pixels) {
            first = &sample;
            break;
        }
    const double ms = std::chrono::duration<double, std::milli>(first->when - started).count();
    std::printf("%d %.1f %.0f\n", pid, ms, first->cpuMs);
    std::fflush(stdout);
    XCloseDisplay(display);

    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
