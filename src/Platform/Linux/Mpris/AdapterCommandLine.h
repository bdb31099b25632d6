#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>

namespace platform::mpris {

// The transport commands of "send", by their codes: 0 play, 1 pause,
// 2 toggle, 3 stop, 4 next, 5 previous.
enum class TransportCommand { play, pause, playPause, stop, next, previous };

// The MPRIS method a transport command calls ("Play", "PlayPause"…).
const char* mprisMethod(TransportCommand command);

// One invocation of the adapter:
//   stream --micros --allow-missing-title    JSON records for as long as it runs
//   get --micros --allow-missing-title       one payload object, exit 0
//   send CODE                                a transport command
//   seek MICROS                              a position, whole microseconds, 0 or more
struct AdapterCommand {
    enum class Kind { stream, get, send, seek };
    Kind kind = Kind::stream;
    TransportCommand transport = TransportCommand::play; // send
    std::int64_t positionMicros = 0;                     // seek
};

// The command of the arguments after the program name; none for anything
// else (the program then exits with status 2). Numbers are plain decimal
// integers; a seek that does not fit a signed 64-bit integer is refused.
std::optional<AdapterCommand> parseAdapterCommand(std::span<const std::string> arguments);

// Whether the process that started the adapter is gone by the time the
// adapter asked to die with it: the parent read at start and the one read
// after that request differ. A parent of PID 1 is a real one (a container's
// first process), not a sign of having been left behind.
inline bool parentHasLeft(pid_t parentAtStart, pid_t parentNow) {
    return parentNow != parentAtStart;
}

} // namespace platform::mpris
