#pragma once
// Runs a program and takes what it writes to its standard output, for settings that only a
// desktop's own tool reads cheaply: the tool's libraries stay out of the game's memory.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Runs `command` (its first word found on PATH, with the game's environment) with its input and
// its errors on /dev/null. Its output when it exits with status 0 within `timeout`; empty where it
// cannot start, fails, is killed by a signal, writes more than `limit` bytes or is still running at
// the deadline, and is then killed. It spawns rather than forks, so it is safe beside other
// threads, and it waits, so it belongs on a thread that may.
std::optional<std::string> childOutput(const std::vector<std::string>& command,
                                       std::chrono::milliseconds timeout,
                                       std::size_t limit = 64 * 1024);
