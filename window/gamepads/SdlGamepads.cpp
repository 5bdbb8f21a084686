#include "window/gamepads/SdlGamepads.h"

#include "window/gamepads/SdlLibrary.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// A stick or trigger acts past half its travel and lets go below a quarter, so that a stick
// resting near its centre never steers and one held at the edge does not flicker.
constexpr int kPressPast = 16384;
constexpr int kReleaseBelow = 8192;
// Axes are told apart from buttons by their input number.
constexpr int kFirstAxisInput = 100;

constexpr std::array<std::pair<SDL_GameControllerButton, GamepadControl>, 7> kButtons{{
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadControl::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadControl::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadControl::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadControl::Right},
    {SDL_CONTROLLER_BUTTON_A, GamepadControl::South},
    {SDL_CONTROLLER_BUTTON_B, GamepadControl::East},
    {SDL_CONTROLLER_BUTTON_START, GamepadControl::Start},
}};

struct AxisControls {
    SDL_GameControllerAxis axis;
    // What the axis gives towards its negative and its positive end; a trigger has only the latter.
    std::optional<GamepadControl> negative;
    GamepadControl positive;
};

constexpr std::array<AxisControls, 4> kAxes{{
    {SDL_CONTROLLER_AXIS_LEFTY, GamepadControl::Up, GamepadControl::Down},
    {SDL_CONTROLLER_AXIS_LEFTX, GamepadControl::Left, GamepadControl::Right},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, std::nullopt, GamepadControl::RightTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, std::nullopt, GamepadControl::LeftTrigger},
}};

std::optional<GamepadControl> buttonControl(int button) {
    for (const auto& [sdlButton, control] : kButtons)
        if (sdlButton == button)
            return control;
    return std::nullopt;
}

const AxisControls* axisControls(int axis) {
    for (const AxisControls& controls : kAxes)
        if (controls.axis == axis)
            return &controls;
    return nullptr;
}

// Where the axis points now, from where it pointed before.
int axisDirection(int previous, int value) {
    if (std::abs(value) > kPressPast)
        return value < 0 ? -1 : 1;
    if (previous != 0 && std::abs(value) >= kReleaseBelow && (value < 0) == (previous < 0))
        return previous;
    return 0;
}

// The strength of the crash's rumble on each of the two motors most pads have: the heavy one
// firm, the light one sharp.
constexpr Uint16 kLowFrequencyRumble = 0x6000;
constexpr Uint16 kHighFrequencyRumble = 0xC000;

// Only a pad's coming or going wakes the window's thread: the pads' presses wake it through their
// device nodes or wait for the next poll, and SDL queues a marker of its own at every read, which
// would wake it again at once.
int SDLCALL eventQueued(void* userdata, SDL_Event* event) {
    if (event->type == SDL_CONTROLLERDEVICEADDED || event->type == SDL_CONTROLLERDEVICEREMOVED ||
        event->type == SDL_JOYDEVICEADDED)
        (*static_cast<std::function<void()>*>(userdata))();
    return 0;
}

} // namespace

SdlGamepads::SdlGamepads(std::function<void()> onQueued) : m_onQueued(std::move(onQueued)) {}

SdlGamepads::~SdlGamepads() {
    if (!m_started)
        return;
    m_sdl->SDL_DelEventWatch(eventQueued, &m_onQueued);
    for (const auto& [pad, controller] : m_pads)
        m_sdl->SDL_GameControllerClose(controller);
    m_sdl->SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<std::string> SdlGamepads::start() {
    try {
        m_sdl = &sdlLibrary();
    } catch (const RunTimeLibraryError& error) {
        return std::string(error.what());
    }
    m_sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (m_sdl->SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return std::string(m_sdl->SDL_GetError());
    m_started = true;
    m_sdl->SDL_AddEventWatch(eventQueued, &m_onQueued);
    // The pads plugged in before the start were queued before the watch.
    m_onQueued();
    return std::nullopt;
}

void SdlGamepads::read(const Receiver* receiver) {
    m_sdl->SDL_PumpEvents();
    SDL_Event event;
    while (m_sdl->SDL_PollEvent(&event) == 1) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);
            break;
        case SDL_JOYDEVICEADDED:
            joystickAdded(event.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            m_unmapped.erase(event.jdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which, receiver);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::optional<GamepadControl> control = buttonControl(event.cbutton.button);
            if (!receiver || !control)
                break;
            const GamepadInput input{event.cbutton.which, event.cbutton.button};
            if (event.type == SDL_CONTROLLERBUTTONDOWN)
                receiver->pressed(input, *control);
            else
                receiver->released(input);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            axisMoved(event.caxis.which, event.caxis.axis, event.caxis.value, receiver);
            break;
        default:
            break;
        }
    }
}

std::map<int, std::string> SdlGamepads::nodes() const {
    std::map<int, std::string> nodes;
    for (const auto& [pad, controller] : m_pads) {
        const char* path =
            m_sdl->SDL_JoystickPath(m_sdl->SDL_GameControllerGetJoystick(controller));
        nodes.emplace(pad, path ? path : "");
    }
    return nodes;
}

void SdlGamepads::open(int deviceIndex) {
    SDL_GameController* controller = m_sdl->SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    const int pad = m_sdl->SDL_JoystickInstanceID(m_sdl->SDL_GameControllerGetJoystick(controller));
    // A pad found at the start can be announced twice; SDL counts the second opening.
    if (!m_pads.emplace(pad, controller).second)
        m_sdl->SDL_GameControllerClose(controller);
}

void SdlGamepads::joystickAdded(int deviceIndex) {
    if (m_sdl->SDL_IsGameController(deviceIndex))
        return;
    // Announced twice, as a pad can be at the start, it is told about once.
    if (!m_unmapped.insert(m_sdl->SDL_JoystickGetDeviceInstanceID(deviceIndex)).second)
        return;
    std::array<char, 33> guid{};
    m_sdl->SDL_JoystickGetGUIDString(m_sdl->SDL_JoystickGetDeviceGUID(deviceIndex), guid.data(),
                                     guid.size());
    const char* name = m_sdl->SDL_JoystickNameForIndex(deviceIndex);
    std::fprintf(stderr,
                 "piko: the gamepad \"%s\" (%s) has no layout SDL knows and is left alone; "
                 "give it one in SDL_GAMECONTROLLERCONFIG\n",
                 name ? name : "", guid.data());
}

bool SdlGamepads::rumble(int ms) {
    bool any = false;
    for (const auto& [pad, controller] : m_pads)
        if (m_sdl->SDL_GameControllerHasRumble(controller))
            any |=
                m_sdl->SDL_GameControllerRumble(controller, kLowFrequencyRumble,
                                                kHighFrequencyRumble, static_cast<Uint32>(ms)) == 0;
    return any;
}

void SdlGamepads::stopRumble() {
    for (const auto& [pad, controller] : m_pads)
        if (m_sdl->SDL_GameControllerHasRumble(controller))
            m_sdl->SDL_GameControllerRumble(controller, 0, 0, 0);
}

void SdlGamepads::close(int pad, const Receiver* receiver) {
    const auto found = m_pads.find(pad);
    if (found == m_pads.end())
        return;
    if (receiver)
        receiver->removed(pad);
    std::erase_if(m_axisDirections, [pad](const auto& entry) { return entry.first.first == pad; });
    m_sdl->SDL_GameControllerClose(found->second);
    m_pads.erase(found);
}

void SdlGamepads::axisMoved(int pad, int axis, int value, const Receiver* receiver) {
    const AxisControls* controls = axisControls(axis);
    if (!controls)
        return;
    int& direction = m_axisDirections[{pad, axis}];
    const int previous = direction;
    direction = axisDirection(previous, value);
    if (direction == previous || !receiver)
        return;
    const GamepadInput input{pad, kFirstAxisInput + axis};
    if (previous != 0)
        receiver->released(input);
    const std::optional<GamepadControl> control =
        direction < 0 ? controls->negative : controls->positive;
    if (direction != 0 && control)
        receiver->pressed(input, *control);
}
