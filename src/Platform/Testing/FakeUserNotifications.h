#pragma once

#include "Platform/UserNotifications.h"

#include <string>
#include <vector>

namespace platform::testing {

class FakeUserNotifications final : public UserNotifications {
public:
    void post(const std::string& body) override { posted_.push_back(body); }
    const std::vector<std::string>& posted() const { return posted_; }

private:
    std::vector<std::string> posted_;
};

} // namespace platform::testing
