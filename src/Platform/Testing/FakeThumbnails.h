/*
 * Serves thumbnails from two in-memory maps, one for image previews and one for system previews,
 * and makes up icons on the spot. Each lookup logs its path and size before it searches, so misses
 * are logged too. Keys are the exact path strings, so two spellings of one file are separate
 * entries.
 */
#pragma once

#include "Platform/Thumbnails.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform::testing {

// Previews set by the test, keyed by path; every call is counted. Any thread.
class FakeThumbnails final : public Thumbnails {
public:
    double scale = 2;

    static RGBAImage blank(int width, int height) {
        // Four bytes per pixel, each 0x80: a 2 by 3 image gets 2 * 3 * 4 = 24 bytes. The sides are
        // multiplied as int before the cast, so their product must be non-negative and fit an int.
        return {.width = width,
                .height = height,
                .pixels = std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4, 0x80)};
    }
    void setImage(const std::filesystem::path& file, RGBAImage image) {
        std::lock_guard lock(mutex_);
        images_[file.string()] = std::move(image);
    }
    void setSystem(const std::filesystem::path& file, RGBAImage image) {
        std::lock_guard lock(mutex_);
        system_[file.string()] = std::move(image);
    }
    void setIconsAvailable(bool available) { iconsAvailable_ = available; }

    std::optional<RGBAImage> imageThumbnail(const std::filesystem::path& file,
                                            int maxPixelSide) const override {
        std::lock_guard lock(mutex_);
        imageCalls.emplace_back(file.string(), maxPixelSide);
        const auto found = images_.find(file.string());
        // Hands out a copy, so replacing the entry later does not alter an image already returned.
        return found == images_.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<RGBAImage> systemThumbnail(const std::filesystem::path& file,
                                             PixelSize size) const override {
        std::lock_guard lock(mutex_);
        systemCalls.emplace_back(file.string(), size);
        const auto found = system_.find(file.string());
        return found == system_.end() ? std::nullopt : std::optional(found->second);
    }
    double screenScale() const override { return scale; }
    std::optional<RGBAImage> iconForFile(const std::filesystem::path& file, int pixelSide) const override {
        std::lock_guard lock(mutex_);
        iconCalls.emplace_back(file.string(), pixelSide);
        return iconsAvailable_ ? std::optional(blank(pixelSide, pixelSide)) : std::nullopt;
    }

    // Mutable because the lookups are const yet append to these logs.
    mutable std::vector<std::pair<std::string, int>> imageCalls;
    mutable std::vector<std::pair<std::string, PixelSize>> systemCalls;
    mutable std::vector<std::pair<std::string, int>> iconCalls;

private:
    mutable std::mutex mutex_;
    std::map<std::string, RGBAImage> images_;
    std::map<std::string, RGBAImage> system_;
    // Atomic because its setter does not take the mutex.
    std::atomic<bool> iconsAvailable_{true};
};

} // namespace platform::testing
