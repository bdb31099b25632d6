/*
 * Answers the system and machine queries from two public strings; a test can overwrite either one
 * to change the next answer.
 */
#pragma once

#include "Platform/SystemDescription.h"

#include <string>

namespace platform::testing {

class FakeSystemDescription final : public SystemDescription {
public:
    std::string system = "Debian GNU/Linux 12 (bookworm); kernel 6.1.0-18-amd64";
    std::string model = "LENOVO 20XW0055GE";
    std::string operatingSystem() const override { return system; }
    std::string machineModel() const override { return model; }
};

} // namespace platform::testing
