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
// every move fail, touching nothing. A restore renames the entry back
// (making its parent folders, replacing nothing); `failRestoreWith` makes
// every restore fail.
class FakeTrash final : public Trash {
public:
    explicit FakeTrash(std::optional<std::filesystem::path> folder = std::nullopt)
        : folder_(std::move(folder)) {}

    std::optional<TrashError> failWith;
    std::optional<TrashError> failRestoreWith;

    struct RestoreRequest final {
        std::filesystem::path inTrash;
        std::filesystem::path original;
        friend bool operator==(const RestoreRequest&, const RestoreRequest&) = default;
    };

    std::vector<std::filesystem::path> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<RestoreRequest> restoreRequests() const {
        std::lock_guard lock(mutex_);
        return restoreRequests_;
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

    Expected<void, TrashError> restore(const std::filesystem::path& inTrash,
                                       const std::filesystem::path& original) override {
        std::lock_guard lock(mutex_);
        restoreRequests_.push_back({inTrash, original});
        if (failRestoreWith) {
            return *failRestoreWith;
        }
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(inTrash, error))) {
            return TrashError{TrashError::Kind::NotFound, Error{ENOENT, inTrash.string()}};
        }
        if (std::filesystem::exists(std::filesystem::symlink_status(original, error))) {
            return TrashError{TrashError::Kind::System, Error{EEXIST, original.string()}};
        }
        std::filesystem::create_directories(original.parent_path(), error);
        std::filesystem::rename(inTrash, original, error);
        if (error) {
            return TrashError{TrashError::Kind::System, Error{error.value(), error.message()}};
        }
        return {};
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::filesystem::path> folder_;
    std::vector<std::filesystem::path> requests_;
    std::vector<RestoreRequest> restoreRequests_;
};

} // namespace platform::testing
