/*
 * Checks the arguments in order and returns the finished text, newline included, for the first one
 * that matches exactly; with no match it returns nullopt.
 */
#include "entry/CommandLine.h"

namespace {

constexpr std::string_view HelpText =
    "Usage: piko [--help | --version]\n"
    "Ride a moped to one of four destinations, clear of the cats and the police car.\n"
    "\n"
    "The game opens its tune piko.mid and its best times piko.sav in the folder it runs in.\n"
    "The installed command piko prepares the player's folder, $XDG_DATA_HOME/piko or\n"
    "~/.local/share/piko, and starts the game there.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Any other argument goes to the window toolkit (for example -platform xcb).\n";

} // namespace

std::optional<std::string> commandLineAnswer(int argc, const char* const* argv,
                                             std::string_view version) {
    // Starts past argv[0], the program's own name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // An option's value is not skipped: in "piko -platform --help" the second argument still
        // matches here and gives the help.
        if (argument == "--help")
            return std::string(HelpText);
        if (argument == "--version")
            return "piko " + std::string(version) + "\n";
    }
    return std::nullopt;
}
