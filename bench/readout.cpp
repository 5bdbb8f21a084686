// Times a press from its sending to its change of the speed read-out on the screen, for a key and
// for a pad's button measured the same way: the region's pixels read before the press, the clock
// read, the press sent, and the region read again and again until it differs. The key goes
// through the X server's test extension, the pad's button to the pad remote's FIFO. Speeds up and
// slows down in turn, the key and the pad interleaved, so that the load falls on both alike.
// Prints one line a press: "key MS" or "pad MS", or "key -" where no change came within the wait.
//   bench_readout WINDOW X Y WIDTH HEIGHT PAD-FIFO ROUNDS
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using FakeKey = int (*)(Display*, unsigned, Bool, unsigned long);

constexpr auto kWait = std::chrono::seconds(3);

std::vector<char> grab(Display* display, Window window, int x, int y, int width, int height) {
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<char> pixels(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return pixels;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: %s WINDOW X Y WIDTH HEIGHT PAD-FIFO ROUNDS\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
    const int rounds = std::atoi(argv[7]);
    Display* display = XOpenDisplay(nullptr);
    void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
    auto fakeKey = xtest ? reinterpret_cast<FakeKey>(dlsym(xtest, "XTestFakeKeyEvent")) : nullptr;
    const int pad = ::open(argv[6], O_WRONLY | O_CLOEXEC);
    if (!display || !fakeKey || pad < 0) {
        std::fprintf(stderr, "bench_readout: no display, no test extension or no pad FIFO\n");
        return 1;
    }
    auto key = [&](KeySym symbol, bool down) {
        fakeKey(display, XKeysymToKeycode(display, symbol), down ? True : False, CurrentTime);
        XFlush(display);
    };
    auto button = [&](const char* name, bool down) {
        const std::string line = std::string(down ? "press " : "release ") + name + "\n";
        if (::write(pad, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            std::perror("bench_readout: the pad FIFO");
    };
    // One press: timed from its sending to the read-out's change, then let go.
    auto timed = [&](const char* what, auto press) {
        const std::vector<char> before = grab(display, window, x, y, width, height);
        const Clock::time_point start = Clock::now();
        press(true);
        bool changed = false;
        while (!changed && Clock::now() - start < kWait) {
            changed = grab(display, window, x, y, width, height) != before;
            if (!changed)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        press(false);
        if (changed)
            std::printf("%s %.2f\n", what, ms);
        else
            std::printf("%s -\n", what);
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    };
    for (int round = 0; round < rounds; ++round) {
        // In keyboard mode Enter speeds up and Shift slows down; on the pad A and B.
        timed("key", [&](bool down) { key(XK_Return, down); });
        timed("key", [&](bool down) { key(XK_Shift_L, down); });
        timed("pad", [&](bool down) { button("a", down); });
        timed("pad", [&](bool down) { button("b", down); });
    }
    return 0;
}
