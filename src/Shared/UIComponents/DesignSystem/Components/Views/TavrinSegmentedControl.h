#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinSegment.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControlView.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The design system's picker for a few mutually exclusive values. The
// selection belongs to the caller: the control shows the value it is given
// (at once) and, when the user chooses a segment, shows it (sliding the
// thumb) and reports the segment's value, also when it was chosen already.
// A selection that no segment carries shows nothing chosen. Segments are
// fixed at construction and their values must be distinct.
template <class Value> class TavrinSegmentedControl final : public TavrinSegmentedControlView {
public:
    TavrinSegmentedControl(Value selection, std::vector<TavrinSegment<Value>> segments,
                           bool usesMetricFont = false, bool fillsWidth = false, bool showsTitles = true,
                           QWidget* parent = nullptr)
        : TavrinSegmentedControlView(contentsOf(segments), usesMetricFont, fillsWidth, showsTitles, parent),
          segments_(std::move(segments)), selection_(std::move(selection)) {
        showSelection(TavrinSegments::selectedIndex(segments_, selection_), false);
    }

    // Plain (label, value) options: titles in the callout styles, no symbols,
    // counts or tooltips, as wide as the titles.
    TavrinSegmentedControl(const std::vector<std::pair<std::string, Value>>& options, Value selection,
                           QWidget* parent = nullptr)
        : TavrinSegmentedControl(std::move(selection), TavrinSegments::fromOptions(options), false, false,
                                 true, parent) {}

    const Value& selection() const { return selection_; }
    // The caller's value; shown at once, without reporting back.
    void setSelection(Value selection) {
        selection_ = std::move(selection);
        const auto index = TavrinSegments::selectedIndex(segments_, selection_);
        // Setting back the value just chosen keeps the thumb's slide going.
        if (index != selectedIndex()) {
            showSelection(index, false);
        }
    }
    // Runs with the chosen segment's value after each choice by the user.
    void setOnSelectionChange(std::function<void(const Value&)> onChange) { onChange_ = std::move(onChange); }

    const std::vector<TavrinSegment<Value>>& segments() const { return segments_; }

protected:
    void segmentChosen(std::size_t index) override {
        selection_ = segments_[index].value;
        if (onChange_) {
            // A copy of both: the callback may replace itself or the selection.
            auto onChange = onChange_;
            const Value chosen = selection_;
            onChange(chosen);
        }
    }

private:
    static std::vector<Content> contentsOf(const std::vector<TavrinSegment<Value>>& segments) {
        std::vector<Content> contents;
        contents.reserve(segments.size());
        for (const auto& segment : segments) {
            contents.push_back({segment.title, segment.systemImage, segment.count, segment.help});
        }
        return contents;
    }

    std::vector<TavrinSegment<Value>> segments_;
    Value selection_;
    std::function<void(const Value&)> onChange_;
};
