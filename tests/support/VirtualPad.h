#pragma once
// A pad of SDL's own making, for tests: it comes as a game controller with the standard layout,
// so that its presses pass through SDL's mapping code as a plugged-in pad's do. SDL reads what it
// is set to at the next pump of events, as it reads a real pad. It takes a rumble as a pad with two
// motors does, and keeps what it was last told.
//
// Made with a device node, it is read as a pad on the kernel's input devices is: SDL names a node
// for it, a FIFO that becomes readable at each change of the pad as a device node does, and that
// ends when the pad is unplugged. SDL's own virtual pads have no node, so the name is given by the
// pad remote (tests/support/PadRemote.cpp), which must be the library SDL_DYNAMIC_API names.
#include <SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>

// The pad remote's record of the nodes SDL names for the pads, by the pads' names; a null path
// forgets the pad's.
extern "C" {
using PadNodeRecord = void (*)(const char* name, const char* path);
}
inline constexpr const char* kPadNodeRecord = "piko_pad_node_record";

class VirtualPad {
public:
    struct WithNode {
        // A node SDL names but no one can open.
        bool missing = false;
    };

    // A pad with the standard layout, or a joystick of another kind, which SDL has no layout for.
    explicit VirtualPad(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                        const char* name = "Test Pad") {
        attach(type, name);
    }
    // A pad with the standard layout, read through its node.
    explicit VirtualPad(WithNode node) {
        static std::atomic<int> made = 0;
        m_name = "Test Pad " + std::to_string(getpid()) + "." + std::to_string(made++);
        char folder[] = "/tmp/virtual-pad.XXXXXX";
        if (!mkdtemp(folder))
            throw std::runtime_error("no folder for the pad's node");
        m_folder = folder;
        m_node = m_folder + "/node";
        // Held open both ways, so that its reader never sees its end while the pad is plugged in.
        if (mkfifo(m_node.c_str(), 0600) != 0 ||
            (m_nodeFile = ::open(m_node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) < 0)
            throw std::runtime_error("no node for the pad");
        record()(m_name.c_str(), node.missing ? (m_folder + "/missing").c_str() : m_node.c_str());
        attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, m_name.c_str());
        const char* named = SDL_JoystickPath(m_joystick);
        if (!named || std::string(named).find(m_folder) != 0)
            throw std::runtime_error("SDL names no node for the pad: the pad remote did not find "
                                     "SDL_JoystickPath in SDL's function table");
    }
    ~VirtualPad() {
        unplug();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(m_joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
        changed();
    }
    // What SDL last read of the button, at the last pump of events of whoever pumps them.
    bool readAs(SDL_GameControllerButton button) const {
        return SDL_JoystickGetButton(m_joystick, button) == SDL_PRESSED;
    }
    // Whether a program has opened it as a game controller.
    bool openedAsController() const { return SDL_GameControllerFromInstanceID(m_id) != nullptr; }
    void axis(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(m_joystick, axis, static_cast<Sint16>(value));
        changed();
    }
    // How many times the pad was told to rumble or to stop, and whether it rumbles now.
    int rumbles() const { return m_rumbles; }
    bool rumbling() const { return m_rumble != 0; }

    // Detached by its place in SDL's list, which moves as other pads come and go.
    void unplug() {
        if (!m_joystick)
            return;
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == m_id)
                SDL_JoystickDetachVirtual(index);
        if (m_nodeFile >= 0) {
            // Its reader sees the end, as a device node's reader sees the device gone.
            ::close(m_nodeFile);
            m_nodeFile = -1;
            ::unlink(m_node.c_str());
            ::rmdir(m_folder.c_str());
            record()(m_name.c_str(), nullptr);
        }
    }

private:
    void attach(SDL_JoystickType type, const char* name) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
            throw std::runtime_error(std::string("no joysticks: ") + SDL_GetError());
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = static_cast<Uint16>(type);
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = name;
        description.userdata = this;
        description.Rumble = [](void* self, Uint16 low, Uint16 high) {
            auto* pad = static_cast<VirtualPad*>(self);
            pad->m_rumble = (low << 16) | high;
            pad->m_rumbles += 1;
            return 0;
        };
        const int index = SDL_JoystickAttachVirtualEx(&description);
        m_joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
        if (!m_joystick)
            throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
        m_id = SDL_JoystickInstanceID(m_joystick);
    }

    // A device node has events at each change of its pad's.
    void changed() {
        if (m_nodeFile >= 0 && ::write(m_nodeFile, "e", 1) != 1)
            throw std::runtime_error("the pad's node is full");
    }

    static PadNodeRecord record() {
        const char* remote = std::getenv("SDL_DYNAMIC_API");
        void* library = remote ? dlopen(remote, RTLD_NOW | RTLD_NOLOAD) : nullptr;
        auto found =
            library ? reinterpret_cast<PadNodeRecord>(dlsym(library, kPadNodeRecord)) : nullptr;
        if (!found)
            throw std::runtime_error("a pad with a node needs the pad remote in SDL_DYNAMIC_API");
        return found;
    }

    SDL_Joystick* m_joystick = nullptr;
    SDL_JoystickID m_id = -1;
    // The two motors' strengths, set by whichever thread rumbles the pad.
    std::atomic<unsigned> m_rumble = 0;
    std::atomic<int> m_rumbles = 0;
    // The pad's name, its node and the node's folder, and the node held open for writing.
    std::string m_name;
    std::string m_node;
    std::string m_folder;
    int m_nodeFile = -1;
};
