/*
 * Puts a copy of a stored PNG into a fresh temporary folder, wraps its URL in mime data and runs
 * the drag. makeData() comes first, and run() accepts its result, null included. folder_ keeps the
 * copy on disk, because QTemporaryDir removes its folder when destroyed.
 */
#include "Features/Clipboard/Views/ClipboardImageDrag.h"

#include "Core/Architecture/TavrinLog.h"

#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

// Constructor and destructor are defined here, where QTemporaryDir is a complete type for the
// unique_ptr.
ClipboardImageDrag::ClipboardImageDrag() = default;
ClipboardImageDrag::~ClipboardImageDrag() = default;

std::string ClipboardImageDrag::safeFileName(const std::string& name, const std::string& fallback) {
    std::string safe = name;
    for (char& c : safe) {
        // A separator would make the name point into another folder: "a/b.png" becomes "a-b.png".
        if (c == '/' || c == '\0') {
            c = '-';
        }
    }
    if (safe.empty() || safe == "." || safe == "..") {
        return fallback;
    }
    return safe;
}

QMimeData* ClipboardImageDrag::makeData(const std::filesystem::path& png, const std::string& suggestedName) {
    // Held locally until the copy succeeds. On failure the new folder is removed on return, and
    // the previous drag's folder stays in place.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        TavrinLog::ui().error("Portapapeles: no se pudo crear la carpeta temporal para arrastrar la imagen");
        return nullptr;
    }
    std::error_code error;
    std::filesystem::permissions(folder->path().toStdString(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    const std::filesystem::path target = std::filesystem::path(folder->path().toStdString()) /
                                         safeFileName(suggestedName, png.filename().string());
    std::filesystem::copy_file(png, target, error);
    if (error) {
        TavrinLog::ui().error("Portapapeles: no se pudo copiar la imagen para arrastrarla: %@",
                              error.message());
        return nullptr;
    }
    std::filesystem::permissions(target,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, error);
    // Replacing the old folder deletes the previous drag's copy.
    folder_ = std::move(folder);
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(target.string()))});
    return data;
}

void ClipboardImageDrag::run(QWidget* source, QMimeData* data, const std::optional<QImage>& preview) {
    if (data == nullptr) {
        return;
    }
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    if (preview && !preview->isNull()) {
        // Scaling to a height keeps the proportions: 400 by 200 becomes 96 by 48.
        drag->setPixmap(QPixmap::fromImage(preview->scaledToHeight(48, Qt::SmoothTransformation)));
    }
    // A copy only: the receiver never takes our file away.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

std::filesystem::path ClipboardImageDrag::folder() const {
    return folder_ ? std::filesystem::path(folder_->path().toStdString()) : std::filesystem::path();
}
