// Watches, from outside the game, the two things a player meets at a crash: the crash sound
// starting on the sound server's sink, and the crash's box coming on screen. Both are timed on
// this process's one monotonic clock, so that their difference does not depend on any other
// program's idea of the time.
//
//   crashbox SOURCE BOX-NAME
//
// Records SOURCE (the sink's monitor) and prints "sound MILLISECONDS" at each start of a sound
// after at least kQuietMs of silence, and "box MILLISECONDS" each time a top-level window named
// BOX-NAME is mapped by the window manager (the X server's MapNotify of the frame or of the window
// itself, whichever is a child of the root), both counted from this program's start. It runs until
// it is ended.
//
// A sound's time is the moment its first loud sample was played: the time the chunk holding it
// was read, less the stream's latency at that moment and the chunk's samples after it. A box's
// time is the moment the event reached this program; the X server sends MapNotify as it maps the
// window, so only this process's own wake-up lies between them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// 10 ms a chunk: a sound's start is placed within the chunk by its sample, so the chunk's size
// only sets how soon it is reported.
constexpr int kChunkFrames = kRate / 100;
// A sample above 1 % of full scale is sound; the null sink's silence is exactly zero.
constexpr int kLoud = 328;
// A sound that follows another within this much silence is the same sound.
constexpr int kQuietMs = 300;

const Clock::time_point kStarted = Clock::now();
std::mutex printing;

double msSinceStart(Clock::time_point when) {
    return std::chrono::duration<double, std::milli>(when - kStarted).count();
}

void report(const char* what, double ms) {
    const std::lock_guard lock(printing);
    std::printf("%s %.1f\n", what, ms);
    std::fflush(stdout);
}

[[noreturn]] void recordSounds(const char* source) {
    const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, kChannels};
    // Small fragments, so that a chunk is handed over as soon as it was played.
    pa_buffer_attr attributes;
    std::memset(&attributes, 0xff, sizeof attributes);
    attributes.fragsize = kChunkFrames * kChannels * sizeof(std::int16_t);
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "crashbox", PA_STREAM_RECORD, source, "crash sound",
                                      &spec, nullptr, &attributes, &error);
    if (!stream) {
        std::fprintf(stderr, "crashbox: cannot record %s: %s\n", source, pa_strerror(error));
        std::exit(2);
    }
    std::vector<std::int16_t> chunk(kChunkFrames * kChannels);
    double lastLoudMs = -1e9;
    for (;;) {
        if (pa_simple_read(stream, chunk.data(), chunk.size() * sizeof chunk[0], &error) < 0) {
            std::fprintf(stderr, "crashbox: recording failed: %s\n", pa_strerror(error));
            std::exit(2);
        }
        const auto read = Clock::now();
        const pa_usec_t latency = pa_simple_get_latency(stream, &error);
        // The chunk's last frame was played the stream's latency before it was read.
        const double lastFrameMs = msSinceStart(read) - static_cast<double>(latency) / 1000.0;
        for (int frame = 0; frame < kChunkFrames; ++frame) {
            bool loud = false;
            for (int channel = 0; channel < kChannels; ++channel)
                loud = loud || std::abs(chunk[frame * kChannels + channel]) > kLoud;
            if (!loud)
                continue;
            const double ms = lastFrameMs - (kChunkFrames - 1 - frame) * 1000.0 / kRate;
            if (ms - lastLoudMs > kQuietMs)
                report("sound", ms);
            lastLoudMs = ms;
        }
    }
}

int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

std::string windowName(Display* display, Window window) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data && type == utf8)
        name.assign(reinterpret_cast<char*>(data), count);
    if (data)
        XFree(data);
    if (name.empty()) {
        char* plain = nullptr;
        if (XFetchName(display, window, &plain) && plain) {
            name = plain;
            XFree(plain);
        }
    }
    return name;
}

// Whether the window, or a window inside it (the window manager's frame holds the client two
// levels down at most), is named so.
bool holdsNamed(Display* display, Window window, const std::string& name, int depth) {
    if (windowName(display, window) == name)
        return true;
    if (depth == 0)
        return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = holdsNamed(display, children[i], name, depth - 1);
    if (children)
        XFree(children);
    return found;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: crashbox SOURCE BOX-NAME\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "crashbox: no X display\n");
        return 2;
    }
    // A window may vanish between its map and the look at its name; that is no error here.
    XSetErrorHandler(ignoreErrors);
    const std::string boxName = argv[2];
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::thread(recordSounds, argv[1]).detach();
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.override_redirect)
            continue;
        const double ms = msSinceStart(Clock::now());
        if (holdsNamed(display, event.xmap.window, boxName, 2))
            report("box", ms);
    }
}
