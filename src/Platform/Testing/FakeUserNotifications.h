/*
 * Keeps notifications in memory instead of showing them. A post with a title goes into both lists
 * and one without only into the bodies, so posting "a" and then "T" with "b" leaves two bodies and
 * one titled entry.
 */
#pragma once

#include "Platform/UserNotifications.h"

#include <string>
#include <vector>

namespace platform::testing {

class FakeUserNotifications final : public UserNotifications {
public:
    struct Titled {
        std::string title;
        std::string body;
        friend bool operator==(const Titled&, const Titled&) = default;
    };

    void post(const std::string& body) override { posted_.push_back(body); }
    void post(const std::string& title, const std::string& body) override {
        posted_.push_back(body);
        titled_.push_back({title, body});
    }
    // Every body posted, with or without a title.
    const std::vector<std::string>& posted() const { return posted_; }
    // The posts that carried a title.
    const std::vector<Titled>& titled() const { return titled_; }

private:
    std::vector<std::string> posted_;
    std::vector<Titled> titled_;
};

} // namespace platform::testing
