#pragma once

#include "Platform/HttpClient.h"

#include <memory>
#include <vector>

namespace platform::testing {

// Transfers that wait until the test answers them.
class FakeHttpClient final : public HttpClient {
public:
    struct Pending final {
        HttpRequest request;
        std::function<void(HttpResult)> done;
        bool cancelled = false;
    };

    // Every request made, oldest first; answer one with respond().
    std::vector<std::shared_ptr<Pending>> requests;

    std::unique_ptr<HttpTransfer> send(HttpRequest request, std::function<void(HttpResult)> done) override {
        auto pending = std::make_shared<Pending>(Pending{std::move(request), std::move(done)});
        requests.push_back(pending);
        return std::make_unique<Transfer>(pending);
    }

    // Completes request `index` unless it was cancelled; true when delivered.
    bool respond(std::size_t index, HttpResult result) {
        auto& pending = requests.at(index);
        if (pending->cancelled || !pending->done) {
            return false;
        }
        auto done = std::move(pending->done);
        pending->done = nullptr;
        done(std::move(result));
        return true;
    }

private:
    class Transfer final : public HttpTransfer {
    public:
        explicit Transfer(std::shared_ptr<Pending> pending) : pending_(std::move(pending)) {}
        ~Transfer() override { cancel(); }
        void cancel() override { pending_->cancelled = true; }

    private:
        std::shared_ptr<Pending> pending_;
    };
};

} // namespace platform::testing
