#pragma once

#include <QImage>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QMimeData;
class QTemporaryDir;
class QWidget;

// Drags a clipboard image out of the program as a copy of its stored PNG:
// the copy lies in a folder of its own (0700, under the temporary folder),
// so a receiver that moves or rewrites what it is given never touches the
// history's file. The drag offers the copy action only. The folder lives
// until the next drag from the same owner, or the owner goes. Shared by the
// notch's image grid and the hub's. Main thread only.
class ClipboardImageDrag final {
public:
    ClipboardImageDrag();
    ~ClipboardImageDrag();
    ClipboardImageDrag(const ClipboardImageDrag&) = delete;
    ClipboardImageDrag& operator=(const ClipboardImageDrag&) = delete;

    // `name` made safe as one file name: every "/" and NUL becomes "-", and
    // an empty name, "." or ".." becomes `fallback`.
    static std::string safeFileName(const std::string& name, const std::string& fallback);

    // Copies `png` into a fresh private folder as `suggestedName` (made
    // safe) and answers what a drop receives: the copy's file address. Null,
    // with a log line, when the copy cannot be made (a missing file).
    QMimeData* makeData(const std::filesystem::path& png, const std::string& suggestedName);
    // Runs a copy-only drag of `data` (taken over) from `source`; nothing
    // for null data.
    static void run(QWidget* source, QMimeData* data, const std::optional<QImage>& preview = std::nullopt);

    // The folder of the last copy; empty before one.
    std::filesystem::path folder() const;

private:
    std::unique_ptr<QTemporaryDir> folder_;
};
