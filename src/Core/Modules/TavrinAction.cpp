#include "Core/Modules/TavrinAction.h"

#include "Core/Localization/Loc.h"

std::string_view rawValue(TavrinNoticeAction action) {
    switch (action) {
    case TavrinNoticeAction::openTrash:
        return "openTrash";
    }
    return "openTrash";
}

std::string_view titleKey(TavrinNoticeAction action) {
    switch (action) {
    case TavrinNoticeAction::openTrash:
        return locKey("notice.action.openTrash");
    }
    return locKey("notice.action.openTrash");
}

std::string_view rawValue(TavrinAction::Kind kind) {
    using K = TavrinAction::Kind;
    switch (kind) {
    case K::startFocus:
        return "startFocus";
    case K::addTask:
        return "addTask";
    case K::startCleanupScan:
        return "startCleanupScan";
    case K::openCleaner:
        return "openCleaner";
    case K::pauseMusic:
        return "pauseMusic";
    case K::resumeMusic:
        return "resumeMusic";
    case K::duckMusic:
        return "duckMusic";
    case K::showZodizNotice:
        return "showZodizNotice";
    case K::openClipboardHistory:
        return "openClipboardHistory";
    case K::toggleCaffeine:
        return "toggleCaffeine";
    case K::lockMac:
        return "lockMac";
    }
    return "startFocus";
}

std::optional<TavrinAction::Kind> TavrinAction::kindFromRaw(std::string_view raw) {
    for (const auto kind : allKinds) {
        if (rawValue(kind) == raw) {
            return kind;
        }
    }
    return std::nullopt;
}
