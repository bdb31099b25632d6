#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/ThemePreviewTileStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"

#include <functional>

class PlainTextBlock;

// The selectable tile with which the appearance settings offer a theme: a
// miniature desktop with a notch painted in that appearance (its colours
// fixed, whatever the current theme) above a caption row with the title and
// a one-line descriptor. The chosen tile has an accent border and a check
// badge. A click anywhere on the tile runs the action; selection is the
// caller's. Spans the width it is offered; the preview is always 78 high.
// Assistive tools hear the title alone, marked selected on the chosen tile.
// Main thread only.
class ThemePreviewTile final : public ControlButton {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    // `kind` is "dark", "light", "liquid" or "system" (anything else paints
    // dark); `title` and `descriptor` are shown verbatim.
    ThemePreviewTile(const QString& kind, const QString& title, const QString& descriptor, bool isSelected,
                     Action action, QWidget* parent = nullptr);
    ~ThemePreviewTile() override;

    QString kindName() const { return kindName_; }
    ThemePreviewKind kind() const { return kind_; }
    QString title() const { return title_; }
    QString descriptor() const { return descriptor_; }
    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);

    ThemePreviewTileLook look() const;
    QRectF previewRect() const;
    // The caption as laid out at the current width.
    QStringList shownTitleLines() const;
    QString shownDescriptor() const;

    // Paints the miniature of `kind` into `rect` (the tile clips it).
    static void paintPreview(QPainter& painter, const QRectF& rect, ThemePreviewKind kind);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    struct Caption final {
        int titleWidth = 0;
        int titleHeight = 0;
        int descriptorX = 0;
        int descriptorWidth = 0;
        int descriptorHeight = 0;
        int height = 0;
    };
    Caption caption(int width) const;
    void applyLook();
    void placeCaption();

    QString kindName_;
    ThemePreviewKind kind_;
    QString title_;
    QString descriptor_;
    bool isSelected_;
    Action action_;
    PlainTextBlock* titleBlock_;
    PlainTextBlock* descriptorBlock_;
    platform::Subscription environment_;
};
