#pragma once

#include "Platform/Linux/X11SelectionReader.h"
#include "Platform/Pasteboard.h"

#include <memory>

namespace platform {

// The CLIPBOARD selection of the X server the program runs on. Writes go
// through QClipboard; reads never do (a QClipboard read waits up to 5 s on
// an owner that does not answer): a worker with an X connection of its own
// reads each new content once and hands the snapshot to the main thread.
// What the clipboard holds at start is read too, but the change count stays
// where it was: only content that comes later is a copy.
// Off X11 (a native Wayland session) the clipboard reads as empty.
//
// Construct and use on the main thread, after the QGuiApplication.
class X11Pasteboard final : public Pasteboard {
public:
    X11Pasteboard() : X11Pasteboard(X11SelectionReader::Limits{}) {}
    explicit X11Pasteboard(X11SelectionReader::Limits limits);
    ~X11Pasteboard() override;
    X11Pasteboard(const X11Pasteboard&) = delete;
    X11Pasteboard& operator=(const X11Pasteboard&) = delete;

    // Whether the content found at start has been read (tests wait for it
    // before they play the next copy).
    bool hasReadStartContent() const;

    std::int64_t changeCount() const override;
    // Told as each new content's snapshot arrives from the X server's notice.
    Subscription observeChanges(std::function<void()> onChange) override;
    std::vector<std::string> types() const override;
    std::optional<std::vector<std::uint8_t>> data(std::string_view type) const override;
    std::optional<std::string> string() const override;
    std::vector<std::string> fileURLs() const override;
    std::vector<std::string> sourceIdentifiers() const override;
    void write(std::vector<PasteboardItem> items) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform
