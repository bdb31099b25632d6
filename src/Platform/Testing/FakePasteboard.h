#pragma once

#include "Platform/Pasteboard.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

// An in-memory clipboard. `setContent` plays another program's copy;
// `write` is the program's own, and `written()` keeps every one of them.
class FakePasteboard final : public Pasteboard {
public:
    struct Content {
        std::vector<PasteboardItem> items;
        std::vector<std::string> fileURLs;
        std::vector<std::string> sourceIdentifiers;
    };

    // Another program copied: the new content, and the change count moves.
    void setContent(Content content) {
        content_ = std::move(content);
        ++changeCount_;
        if (announcesChanges_) {
            changes_.send(Signal{});
        }
    }
    // Whether copies are announced as they happen, as an X server does, or
    // only found by looking at the change count.
    void setAnnouncesChanges(bool announces) { announcesChanges_ = announces; }
    Subscription observeChanges(std::function<void()> onChange) override {
        return changes_.subscribe([onChange = std::move(onChange)](const Signal&) { onChange(); });
    }
    std::size_t changeObserverCount() const { return changes_.subscriberCount(); }
    // A text copied by `source` (empty: no known application).
    void setString(std::string_view text, std::vector<std::string> sourceIdentifiers = {},
                   std::vector<std::string> extraTypes = {}) {
        Content c;
        c.items.push_back(PasteboardItem{std::string(pasteboardType::plainText),
                                         std::vector<std::uint8_t>(text.begin(), text.end())});
        for (auto& type : extraTypes)
            c.items.push_back(PasteboardItem{std::move(type), {}});
        c.sourceIdentifiers = std::move(sourceIdentifiers);
        setContent(std::move(c));
    }
    void clear() { setContent({}); }

    std::int64_t changeCount() const override { return changeCount_; }
    std::vector<std::string> types() const override {
        std::vector<std::string> out;
        for (const auto& item : content_.items)
            if (std::find(out.begin(), out.end(), item.type) == out.end())
                out.push_back(item.type);
        return out;
    }
    std::optional<std::vector<std::uint8_t>> data(std::string_view type) const override {
        for (const auto& item : content_.items)
            if (item.type == type)
                return item.data;
        return std::nullopt;
    }
    std::optional<std::string> string() const override {
        auto bytes = data(pasteboardType::plainText);
        if (!bytes)
            return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }
    std::vector<std::string> fileURLs() const override { return content_.fileURLs; }
    std::vector<std::string> sourceIdentifiers() const override { return content_.sourceIdentifiers; }

    void write(std::vector<PasteboardItem> items) override {
        written_.push_back(items);
        content_ = Content{std::move(items), {}, {}};
        ++changeCount_;
    }
    const std::vector<std::vector<PasteboardItem>>& written() const { return written_; }

private:
    Content content_;
    std::int64_t changeCount_ = 0;
    bool announcesChanges_ = true;
    Subject<Signal> changes_;
    std::vector<std::vector<PasteboardItem>> written_;
};

} // namespace platform::testing
