#pragma once

#include <string>

namespace platform {

// What the machine says about itself, for the context lines of a report.
// Any thread; each call reads afresh. Nothing fails: a value that cannot be
// read is "unknown".
class SystemDescription {
public:
    virtual ~SystemDescription() = default;
    // The distribution's own name for itself and the kernel's release, as
    // one line ("Debian GNU/Linux 12 (bookworm); kernel 6.1.0-18-amd64").
    virtual std::string operatingSystem() const = 0;
    // The maker and model of the machine ("LENOVO 20XW0055GE"), or "unknown".
    virtual std::string machineModel() const = 0;
};

} // namespace platform
