#pragma once

#include "Platform/QuickLook.h"

#include <QString>
#include <QWidget>
#include <filesystem>
#include <memory>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace platform {

// What the preview window shows for one file.
enum class PreviewKind { image, text, generic };

// Decides from the file's type and first bytes: images Qt can decode, text
// without NUL bytes, everything else by name and icon.
PreviewKind previewKindFor(const std::filesystem::path& file);

// Our own preview window: an image scaled to fit, the start of a text file
// as plain text, or the file's name and icon. Space and Escape close it, as
// do the window's close button; the arrow keys move between the documents.
// Main thread only.
class QtQuickLookPanel final : public QWidget, public QuickLookPanel {
    Q_OBJECT

public:
    // Text files are shown up to this many bytes; larger images are decoded
    // at a reduced size so the main loop never stalls on a huge file.
    static constexpr qint64 kTextLimit = 256 * 1024;
    static constexpr int kMaxImageSide = 2048;
    static constexpr qint64 kImageFileLimit = 64ll * 1024 * 1024;

    QtQuickLookPanel();
    ~QtQuickLookPanel() override;

    QuickLookDataSource* dataSource() const override { return source_; }
    void setDataSource(QuickLookDataSource* source) override { source_ = source; }
    void setCurrentPreviewItemIndex(std::size_t index) override;
    void reloadData() override;
    void makeKeyAndOrderFront() override;
    void orderOut() override;
    bool isVisible() const override { return QWidget::isVisible(); }
    Subject<Signal>& willClose() override { return willClose_; }

    // For tests and the title: what is on screen now.
    PreviewKind currentKind() const { return kind_; }
    std::size_t currentIndex() const { return index_; }
    QLabel* textLabel() const { return text_; }
    QLabel* imageLabel() const { return image_; }
    QLabel* nameLabel() const { return name_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showCurrent();
    void showImage(const std::filesystem::path& file);
    void showText(const std::filesystem::path& file);
    void showGeneric(const std::filesystem::path& file);

    QuickLookDataSource* source_ = nullptr;
    std::size_t index_ = 0;
    std::size_t count_ = 0;
    PreviewKind kind_ = PreviewKind::generic;
    QStackedWidget* stack_ = nullptr;
    QLabel* image_ = nullptr;
    QScrollArea* textScroll_ = nullptr;
    QLabel* text_ = nullptr;
    QWidget* genericPage_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* name_ = nullptr;
    Subject<Signal> willClose_;
};

// The application's one preview window, made the first time it is needed.
class QtQuickLook final : public QuickLook {
public:
    QtQuickLook();
    ~QtQuickLook() override;
    QuickLookPanel* sharedPanel() override;

private:
    std::unique_ptr<QtQuickLookPanel> panel_;
};

} // namespace platform
