#pragma once
// The processor time a process has used so far, all its threads together, as the watchers of a
// start print it beside the start's wall-clock time.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>

// User and system time in milliseconds, from /proc/PID/stat; -1 once the process is gone.
inline double processCpuMs(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // The command's name, in parentheses, may hold spaces: the fields are counted after it.
    const auto name = stat.rfind(')');
    if (name == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(name + 2));
    std::string field;
    // After the name: state is the 3rd field of the line, utime the 14th and stime the 15th.
    for (int i = 3; i < 14 && fields >> field; ++i) {
    }
    double user = 0, system = 0;
    if (!(fields >> user >> system))
        return -1;
    return 1000.0 * (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}
