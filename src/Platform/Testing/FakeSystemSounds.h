#pragma once

#include "Platform/SystemSounds.h"

#include <string>
#include <vector>

namespace platform::testing {

// Records the names asked for, in order; plays nothing.
class FakeSystemSounds final : public SystemSounds {
public:
    void play(const std::string& name) override { played_.push_back(name); }
    const std::vector<std::string>& played() const { return played_; }

private:
    std::vector<std::string> played_;
};

} // namespace platform::testing
