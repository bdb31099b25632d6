#pragma once

#include "Platform/ScriptRunner.h"

namespace platform {

// What a test run asks players through: no player is there, so nothing is
// read, started, seeked or turned down, whatever runs on the machine.
class NoPlayerScriptRunner final : public ScriptRunner {
public:
    ScriptResult perform(const ScriptRequest& request, double timeoutSeconds) override {
        (void)timeoutSeconds;
        if (request.operation == PlayerOperation::activate) {
            PlayerReading absent;
            absent.isRunning = false;
            return absent;
        }
        return std::nullopt;
    }
};

} // namespace platform
