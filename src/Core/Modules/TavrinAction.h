#pragma once

#include "Platform/RawValues.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The button a notch notice may carry.
enum class TavrinNoticeAction { openTrash };

std::string_view rawValue(TavrinNoticeAction action);
// The localization key of the button's title.
std::string_view titleKey(TavrinNoticeAction action);

// A command any part of the system may ask for without knowing who carries
// it out. Built with the named constructors, so the payload fields of other
// cases stay empty and equality compares case and payload alone.
class TavrinAction final {
public:
    // The key of the handler table, one per case, in case order.
    enum class Kind {
        startFocus,
        addTask,
        startCleanupScan,
        openCleaner,
        pauseMusic,
        resumeMusic,
        duckMusic,
        showZodizNotice,
        openClipboardHistory,
        toggleCaffeine,
        lockMac,
    };

    static constexpr auto kKindRawValues = platform::rawValues<Kind>({
        {Kind::startFocus, "startFocus"},
        {Kind::addTask, "addTask"},
        {Kind::startCleanupScan, "startCleanupScan"},
        {Kind::openCleaner, "openCleaner"},
        {Kind::pauseMusic, "pauseMusic"},
        {Kind::resumeMusic, "resumeMusic"},
        {Kind::duckMusic, "duckMusic"},
        {Kind::showZodizNotice, "showZodizNotice"},
        {Kind::openClipboardHistory, "openClipboardHistory"},
        {Kind::toggleCaffeine, "toggleCaffeine"},
        {Kind::lockMac, "lockMac"},
    });
    static constexpr std::array<Kind, 11> allKinds = kKindRawValues.allCases();
    // Exact, case-sensitive match of the raw text.
    static std::optional<Kind> kindFromRaw(std::string_view raw);

    static TavrinAction startFocus() { return TavrinAction(Kind::startFocus); }
    static TavrinAction addTask(std::string title) { return TavrinAction(Kind::addTask, std::move(title)); }
    static TavrinAction startCleanupScan() { return TavrinAction(Kind::startCleanupScan); }
    static TavrinAction openCleaner() { return TavrinAction(Kind::openCleaner); }
    static TavrinAction pauseMusic() { return TavrinAction(Kind::pauseMusic); }
    static TavrinAction resumeMusic() { return TavrinAction(Kind::resumeMusic); }
    static TavrinAction duckMusic() { return TavrinAction(Kind::duckMusic); }
    static TavrinAction showZodizNotice(std::string text,
                                        std::optional<TavrinNoticeAction> action = std::nullopt) {
        return TavrinAction(Kind::showZodizNotice, std::move(text), action);
    }
    static TavrinAction openClipboardHistory() { return TavrinAction(Kind::openClipboardHistory); }
    static TavrinAction toggleCaffeine() { return TavrinAction(Kind::toggleCaffeine); }
    static TavrinAction lockMac() { return TavrinAction(Kind::lockMac); }

    Kind kind() const { return kind_; }
    // The task title of addTask, the notice text of showZodizNotice; empty otherwise.
    const std::string& text() const { return text_; }
    // The notice's button, for showZodizNotice only.
    std::optional<TavrinNoticeAction> noticeAction() const { return noticeAction_; }

    friend bool operator==(const TavrinAction&, const TavrinAction&) = default;

private:
    explicit TavrinAction(Kind kind, std::string text = {},
                          std::optional<TavrinNoticeAction> action = std::nullopt)
        : kind_(kind), text_(std::move(text)), noticeAction_(action) {}

    Kind kind_;
    std::string text_;
    std::optional<TavrinNoticeAction> noticeAction_;
};

std::string_view rawValue(TavrinAction::Kind kind);
