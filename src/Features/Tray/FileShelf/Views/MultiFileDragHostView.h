#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QPoint>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DragDetectorServiceProtocol;
class MultiFileDragHost;
class QImage;
class QMenu;
class QMimeData;
class QPixmap;
struct FileShelfItem;

// The invisible layer over a shelf card that owns its mouse: a click toggles
// the card's selection, a drag carries the card's file (or the whole
// selection, when the card is part of it) to other applications as copies,
// a right click opens the card's file menu, Space previews the file, and a
// vertical wheel turn scrolls the card row sideways. A drag never moves or
// removes a file; while it runs the drag detector is told the drag is the
// shelf's own, so the notch does not take it for one arriving. Main thread
// only.
class MultiFileDragHostView final : public QWidget {
    Q_OBJECT

public:
    using URLs = std::vector<std::filesystem::path>;
    using ItemAction = std::function<void(const std::string& id)>;

    explicit MultiFileDragHostView(QWidget* parent = nullptr);
    ~MultiFileDragHostView() override;

    void setCurrentItem(const std::optional<FileShelfItem>& item);
    void setGetSelectedURLs(std::function<URLs()> getSelectedURLs);
    void setOnToggleSelection(ItemAction action);
    void setOnRemoveItem(ItemAction action);
    void setOnQuickLookItem(ItemAction action);
    // The detector told of drags; the shared one unless set (tests).
    void setDragDetector(DragDetectorServiceProtocol* detector);

    // The logic behind the events, for tests.
    MultiFileDragHost& host() { return *host_; }
    const MultiFileDragHost& host() const { return *host_; }

    // What a drag of `urls` hands over: the file URLs and the file
    // manager's copy marker.
    static QMimeData* makeDragData(const URLs& urls);
    // The 64-point drag image of one file: the picture of a small regular
    // image file, else the file's icon on the theme's window colour, in a
    // rounded frame.
    static QImage dragPreview(const std::filesystem::path& fileURL, double devicePixelRatio = 1,
                              const TavrinTheme& theme = TavrinTheme::dark());
    // The images of every dragged file in one picture, each 6 points down
    // and right of the one before.
    static QPixmap stackedPreview(const URLs& urls, double devicePixelRatio = 1,
                                  const TavrinTheme& theme = TavrinTheme::dark());
    // The menu for the current item, as the right click shows it; null
    // without an item.
    std::unique_ptr<QMenu> makeContextMenu();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void runDrag(const URLs& urls);

    std::unique_ptr<MultiFileDragHost> host_;
    QPoint pressedAt_;
};
