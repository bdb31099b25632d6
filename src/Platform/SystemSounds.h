#pragma once

#include <string>

namespace platform {

// The system's short alert sounds, by the names the program uses ("Tink",
// "Glass"). Main thread only; play() returns at once, the sound plays on its
// own. Failure: no sound server or a name the backend does not know plays
// nothing, silently.
class SystemSounds {
public:
    virtual ~SystemSounds() = default;

    virtual void play(const std::string& name) = 0;
};

} // namespace platform
