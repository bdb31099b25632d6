// Installs the crash file writer, then dies the way it is told to, so that
// a test can read the file a real crash leaves.
//   tavrin_test_crash_child FOLDER null-write|abort|exception VERSION BUILD SYSTEM [ANY...]
#include "Platform/Linux/CrashFileWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

// Under the sanitizers the crash must reach our handler, not theirs: the
// sanitizer runtime reads this before the process's own options.
extern "C" __attribute__((used)) const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0:handle_abort=0";
}

namespace {

// Read at run time, so the compiler cannot turn the write into a trap of
// its own; the sanitizers' null check would report it instead of crashing.
volatile std::uintptr_t gNowhere = 0;

__attribute__((noinline, no_sanitize("address", "undefined"))) void writeThroughNull() {
    *reinterpret_cast<volatile int*>(gNowhere) = 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fputs("uso: tavrin_test_crash_child CARPETA null-write|abort|exception VERSION BUILD SISTEMA\n",
                   stderr);
        return 2;
    }
    if (!platform::CrashFileWriter::install({argv[1], argv[3], argv[4], argv[5]})) {
        return 3;
    }
    const std::string_view mode = argv[2];
    if (mode == "null-write") {
        writeThroughNull();
    } else if (mode == "abort") {
        std::abort();
    } else if (mode == "exception") {
        throw std::runtime_error("nobody catches this");
    }
    return 4;
}
