/*
 * Passes each call on to a real FileEntries and adds a test hook and altered status values around
 * it. Opening a folder wraps the real handle together with the path it was opened by; later calls
 * on that folder unwrap the handle for the real object and use the path for the hook and the mount
 * check. The hook runs before the real call, so whatever it changes on disk is what that call then
 * sees.
 */
#pragma once

#include "Platform/FileEntries.h"

#include <functional>
#include <utility>

namespace platform::testing {

// Real entries seen through a test's controls: the folders put "on another
// file system" (and everything below them) report a mount and device of
// their own, and `beforeStep` runs before each step of a held-folder walk
// with the path it concerns ("open", "status", "list" or "remove"), so a
// test can swap an entry between a check and the act that follows it.
class FakeFileEntries final : public FileEntries {
public:
    // Only a reference is kept, so the real object must outlive this one.
    explicit FakeFileEntries(const FileEntries& real) : real_(real) {}

    void putOnOtherFileSystem(std::filesystem::path folder) {
        otherFileSystems_.push_back(std::move(folder));
    }
    std::function<void(const std::string& step, const std::filesystem::path& path)> beforeStep;

    // Queries by plain path don't run beforeStep; the hook belongs to opening folders and to work
    // inside them.
    EntryStatus status(const std::filesystem::path& path) const override {
        return adjusted(real_.status(path), path);
    }
    bool exists(const std::filesystem::path& path) const override { return real_.exists(path); }
    std::optional<std::filesystem::path> resolved(const std::filesystem::path& path) const override {
        return real_.resolved(path);
    }

    Expected<std::unique_ptr<Folder>> openFolder(const std::filesystem::path& path) const override {
        step("open", path);
        return wrapped(real_.openFolder(path), path);
    }
    Expected<std::unique_ptr<Folder>> openFolder(const Folder& parent,
                                                 const std::string& name) const override {
        // Built from the parent's stored path and the name, not asked from the disk, so it stays
        // the same even if the folder has since been moved or swapped.
        const auto path = pathOf(parent) / name;
        step("open", path);
        return wrapped(real_.openFolder(innerOf(parent), name), path);
    }
    EntryStatus status(const Folder& folder) const override {
        return adjusted(real_.status(innerOf(folder)), pathOf(folder));
    }
    EntryStatus status(const Folder& parent, const std::string& name) const override {
        const auto path = pathOf(parent) / name;
        step("status", path);
        return adjusted(real_.status(innerOf(parent), name), path);
    }
    Expected<std::vector<std::string>> list(const Folder& folder) const override {
        step("list", pathOf(folder));
        return real_.list(innerOf(folder));
    }
    Expected<std::vector<ListedEntry>> listEntries(const Folder& folder) const override {
        step("list", pathOf(folder));
        return real_.listEntries(innerOf(folder));
    }
    Expected<void> remove(const Folder& parent, const std::string& name, bool folder) const override {
        step("remove", pathOf(parent) / name);
        return real_.remove(innerOf(parent), name, folder);
    }
    bool makeOwnerAccessible(const Folder& folder) const override {
        return real_.makeOwnerAccessible(innerOf(folder));
    }

private:
    // Owns the real folder handle, so the real handle lives exactly as long as the wrapper the
    // caller holds.
    class Held final : public Folder {
    public:
        Held(std::unique_ptr<Folder> inner, std::filesystem::path path)
            : inner(std::move(inner)), path(std::move(path)) {}
        std::unique_ptr<Folder> inner;
        std::filesystem::path path;
    };

    // The cast is unchecked: any folder passed in must come from this class's openFolder(). One
    // opened directly on the real object would be undefined behaviour here.
    static const Held& held(const Folder& folder) { return static_cast<const Held&>(folder); }
    static const Folder& innerOf(const Folder& folder) { return *held(folder).inner; }
    static const std::filesystem::path& pathOf(const Folder& folder) { return held(folder).path; }

    static Expected<std::unique_ptr<Folder>> wrapped(Expected<std::unique_ptr<Folder>> opened,
                                                     const std::filesystem::path& path) {
        if (!opened) {
            return opened.error();
        }
        return std::unique_ptr<Folder>(std::make_unique<Held>(std::move(opened.value()), path));
    }

    void step(const std::string& name, const std::filesystem::path& path) const {
        if (beforeStep) {
            beforeStep(name, path);
        }
    }

    EntryStatus adjusted(EntryStatus status, const std::filesystem::path& path) const {
        // A missing entry has no mount or device to alter, so its status goes back as it came.
        if (!status.exists()) {
            return status;
        }
        const auto normal = path.lexically_normal();
        for (const auto& folder : otherFileSystems_) {
            const auto relative = normal.lexically_relative(folder.lexically_normal());
            // The comparison is on path text, with links not followed. For the folder /a/b, /a/b
            // itself gives "." and /a/b/c gives "c", so both match; /a/bc gives "../bc" and
            // doesn't. An empty result means the two can't be related, such as an absolute and a
            // relative path.
            if (!relative.empty() && *relative.begin() != "..") {
                // Device 5 becomes 1005, and a missing mount id becomes 1000. Nested folders add
                // up: below two of them the device is 2005, so the inner one differs from the
                // outer one too.
                status.device += 1000;
                status.mountID = status.mountID.value_or(0) + 1000;
            }
        }
        return status;
    }

    const FileEntries& real_;
    std::vector<std::filesystem::path> otherFileSystems_;
};

} // namespace platform::testing
