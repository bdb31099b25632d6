#pragma once

#include "Platform/PowerAssertions.h"
#include "Platform/ScreenLock.h"

#include <set>

namespace platform::testing {

// Power assertions under the test's control: creation and release can be
// made to fail, and the held assertions are visible.
class FakePowerAssertions final : public PowerAssertions {
public:
    // 0 lets creations succeed; any other value is the code they fail with.
    void setCreateError(int code) { createError_ = code; }
    void setReleaseSucceeds(bool succeeds) { releaseSucceeds_ = succeeds; }

    Expected<AssertionID> createPreventIdleDisplaySleep(const std::string& name) override {
        ++createCount_;
        lastName_ = name;
        if (createError_ != 0) {
            return Error{createError_, "refused"};
        }
        const AssertionID id = ++nextId_;
        held_.insert(id);
        return id;
    }
    bool release(AssertionID id) override {
        ++releaseCount_;
        if (!releaseSucceeds_ || held_.erase(id) == 0) {
            return false;
        }
        return true;
    }

    const std::set<AssertionID>& held() const { return held_; }
    const std::string& lastName() const { return lastName_; }
    int createCount() const { return createCount_; }
    int releaseCount() const { return releaseCount_; }

private:
    int createError_ = 0;
    bool releaseSucceeds_ = true;
    std::set<AssertionID> held_;
    AssertionID nextId_ = 0;
    std::string lastName_;
    int createCount_ = 0;
    int releaseCount_ = 0;
};

// A session lock that counts requests.
class FakeScreenLock final : public ScreenLock {
public:
    void setAvailable(bool available) { available_ = available; }
    bool lockSession() override {
        ++requests_;
        return available_;
    }
    int requestCount() const { return requests_; }

private:
    bool available_ = true;
    int requests_ = 0;
};

} // namespace platform::testing
