#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>

// A file's thumbnail in a rounded 8-point frame of an exact size: the cached
// thumbnail at once when there is one, else the file's icon fitted inside,
// and then whatever the thumbnail service makes, scaled to fill. Every view
// asks at one size, so the shelf's cards and the hub's rows share one cache
// entry per file.
//
// The request runs while the view is shown and is dropped when it is hidden
// or its file changes. Its answer comes back through a token the view owns:
// once the view has gone (or asked again) the answer only fills the
// service's cache. Without an installed thumbnail service the icon stays.
// Main thread only.
class FileThumbnailView final : public QWidget {
    Q_OBJECT

public:
    FileThumbnailView(std::filesystem::path fileURL, QIcon defaultIcon, QSize size,
                      QWidget* parent = nullptr);
    ~FileThumbnailView() override;

    const std::filesystem::path& fileURL() const { return fileURL_; }
    // Another file: the cached image of the new one (or its icon) at once,
    // and a new request when shown.
    void setFileURL(std::filesystem::path fileURL, QIcon defaultIcon);
    QSize thumbnailSize() const { return size_; }
    void setThumbnailSize(QSize size);

    // The image once known; the view never clears it for the same file.
    const std::optional<QImage>& thumbnailImage() const { return thumbnailImage_; }
    const QIcon& defaultIcon() const { return defaultIcon_; }
    bool isRequestRunning() const { return static_cast<bool>(request_); }

    // The icon the desktop's theme shows for the file's type, judged by its
    // name alone (the file is never opened); a generic document icon
    // otherwise, null only when the theme has none at all.
    static QIcon fileIcon(const std::filesystem::path& fileURL);

    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Request;

    void takeCached();
    void startRequest();
    void cancelRequest();
    void deliver(std::optional<QImage> image);

    std::filesystem::path fileURL_;
    QIcon defaultIcon_;
    QSize size_;
    std::optional<QImage> thumbnailImage_;
    std::shared_ptr<Request> request_;
};
