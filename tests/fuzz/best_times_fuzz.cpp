// Fuzz target: any bytes as "piko.sav", through load, captions, conversion, one replaced line,
// save and reload. A fault aborts, and libFuzzer keeps the input.
#include "tests/fuzz/BestTimesRoundTrip.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Lives as long as the run. run.sh points TMPDIR at a memory-backed folder of its own, which keeps
// the synced saves fast and is removed even when an input ends the run.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "piko-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const std::string fault = bestTimesRoundTripFault(file, scratch.path);
    if (!fault.empty()) {
        std::fprintf(stderr, "best-times round trip: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
