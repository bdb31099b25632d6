#pragma once

#include <QIcon>
#include <QWidget>
#include <string>

class QPainter;

// The desktop's icon for a file or folder of the disk map, drawn in a square
// of `size` points. Judged by the name and the kind alone: the main thread
// never opens or reads the file, and a path that has gone away still gets
// the icon of its type. Hidden from assistive tools, since the name beside
// it says what it is. Main thread only.
class DiskMapIcon final : public QWidget {
    Q_OBJECT

public:
    DiskMapIcon(std::string path, bool isFolder, double size, QWidget* parent = nullptr);
    ~DiskMapIcon() override;

    const std::string& path() const { return path_; }
    bool isFolder() const { return isFolder_; }
    void setPath(std::string path, bool isFolder);
    double side() const { return size_; }
    void setSide(double size);
    const QIcon& icon() const { return icon_; }

    // The icon the desktop's theme gives the type, else the style's generic
    // file or folder icon; null only when there is neither.
    static QIcon iconFor(const std::string& path, bool isFolder);
    // Draws `icon` scaled smoothly to fill `rect`, centred, at the painter's
    // pixel density.
    static void paint(QPainter& painter, const QRectF& rect, const QIcon& icon);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string path_;
    bool isFolder_;
    double size_;
    QIcon icon_;
};
