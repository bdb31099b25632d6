/*
 * Stands in for the desktop's preview panel and records the calls made on it. The panel borrows
 * its data source and pulls items from it only in reloadData(), which copies them into a list the
 * test can read. The lookup object holds the panel as a member, so a pointer from sharedPanel() is
 * good only while that object lives.
 */
#pragma once

#include "Platform/QuickLook.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace platform::testing {

// A preview panel that records what it was asked to show.
class FakeQuickLookPanel final : public QuickLookPanel {
public:
    QuickLookDataSource* dataSource() const override { return source_; }
    // Not owned. Nothing is reloaded here, so shownItems() keeps the earlier list until
    // reloadData() runs.
    void setDataSource(QuickLookDataSource* source) override { source_ = source; }
    void setCurrentPreviewItemIndex(std::size_t index) override { index_ = index; }
    void reloadData() override {
        ++reloads_;
        // Cleared before the null check, so a reload without a source counts and leaves an empty
        // list.
        shown_.clear();
        if (source_ != nullptr) {
            for (std::size_t i = 0; i < source_->numberOfPreviewItems(); ++i) {
                shown_.push_back(source_->previewItem(i));
            }
        }
    }
    void makeKeyAndOrderFront() override {
        visible_ = true;
        ++fronts_;
    }
    void orderOut() override {
        visible_ = false;
        ++orderOuts_;
    }
    bool isVisible() const override { return visible_; }
    Subject<Signal>& willClose() override { return willClose_; }

    // The user closes the panel: it says so, then goes away.
    void closeByUser() {
        // Sent before visible_ falls, and orderOutCount() stays as it was, so a test can tell this
        // from orderOut().
        willClose_.send(Signal{});
        visible_ = false;
    }

    std::size_t currentIndex() const { return index_; }
    const std::vector<std::filesystem::path>& shownItems() const { return shown_; }
    int reloadCount() const { return reloads_; }
    int frontCount() const { return fronts_; }
    int orderOutCount() const { return orderOuts_; }

private:
    QuickLookDataSource* source_ = nullptr;
    std::size_t index_ = 0;
    bool visible_ = false;
    int reloads_ = 0;
    int fronts_ = 0;
    int orderOuts_ = 0;
    std::vector<std::filesystem::path> shown_;
    Subject<Signal> willClose_;
};

// Hands out one fake panel, or none when told the desktop has no panel.
class FakeQuickLook final : public QuickLook {
public:
    QuickLookPanel* sharedPanel() override {
        ++lookups_;
        return hasPanel_ ? &panel_ : nullptr;
    }
    void setHasPanel(bool has) { hasPanel_ = has; }
    FakeQuickLookPanel& panel() { return panel_; }
    int lookupCount() const { return lookups_; }

private:
    bool hasPanel_ = true;
    int lookups_ = 0;
    FakeQuickLookPanel panel_;
};

} // namespace platform::testing
