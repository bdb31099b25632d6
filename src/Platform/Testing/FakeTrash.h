#pragma once

#include "Platform/Trash.h"

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace platform::testing {

// A Trash of the test's own: each entry asked for is recorded and renamed
// into `folder` (a test's temporary folder) under a numbered name, so a test
// sees it leave its place; with no folder it only records. `failWith` makes
// every move fail, touching nothing.
class FakeTrash final : public Trash {
public:
    explicit FakeTrash(std::optional<std::filesystem::path> folder = std::nullopt)
        : folder_(std::move(folder)) {}

    std::optional<TrashError> failWith;

    std::vector<std::filesystem::path> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    Expected<std::filesystem::path, TrashError> moveToTrash(const std::filesystem::path& path) override {
        std::lock_guard lock(mutex_);
        requests_.push_back(path);
        if (failWith) {
            return *failWith;
        }
        if (!folder_) {
            return path;
        }
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
            return TrashError{TrashError::Kind::NotFound, Error{ENOENT, path.string()}};
        }
        const auto to = *folder_ / (std::to_string(requests_.size()) + "-" + path.filename().string());
        std::filesystem::rename(path, to, error);
        if (error) {
            return TrashError{TrashError::Kind::System, Error{error.value(), error.message()}};
        }
        return to;
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::filesystem::path> folder_;
    std::vector<std::filesystem::path> requests_;
};

} // namespace platform::testing
