#pragma once

#include "Platform/Logger.h"
#include "Platform/Pasteboard.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One content of the clipboard as read once: its types (Pasteboard.h's
// names), the data read of them, its local files and the applications
// behind it.
struct ClipboardSnapshot final {
    std::vector<std::string> types;
    // The plain text (UTF-8) and the PNG image, else the TIFF one, when
    // offered and within bounds; nothing else is fetched.
    std::vector<PasteboardItem> items;
    std::vector<std::string> filePaths;
    std::vector<std::string> sourceIdentifiers;

    friend bool operator==(const ClipboardSnapshot&, const ClipboardSnapshot&) = default;
};

// Reads the CLIPBOARD selection of an X server on a thread and connection of
// its own, once for every new owner: X tells of each one (XFixes), and the
// reader asks the owner for its targets and the data the program records.
// The primary selection is never touched.
//
// Each request waits at most `requestTimeout` for the owner (an owner that
// never answers costs that, on this thread only); data beyond the bounds is
// left out of the snapshot. A content the process itself owns (its own
// write) is not read: the writer knows it already.
//
// `deliver` runs on the reader's thread, once at start and then once per
// new content; the destructor stops the thread and waits for it, so neither
// callback runs afterwards. Without an X server (a Wayland session without
// Xwayland, say) it logs once and delivers nothing.
class X11SelectionReader final {
public:
    struct Limits {
        std::size_t textBytes = 8u << 20;
        std::size_t imageBytes = 100u << 20;
        std::size_t fileListBytes = 1u << 20;
        std::chrono::milliseconds requestTimeout{1000};
        // The process's own content is its own writes, which the writer
        // knows; tests that play another program in-process turn this off.
        bool skipsOwnProcess = true;
    };
    using Deliver = std::function<void(ClipboardSnapshot)>;

    // `display` as DISPLAY names it; empty for the environment's.
    X11SelectionReader(std::string display, Deliver deliver, Logger logger, Limits limits);
    X11SelectionReader(std::string display, Deliver deliver, Logger logger)
        : X11SelectionReader(std::move(display), std::move(deliver), std::move(logger), Limits{}) {}
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace platform
