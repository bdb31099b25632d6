#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinSidebarRowStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"

#include <optional>

// One entry of the hub window's sidebar: a symbol, a one-line title and an
// optional trailing view at the right end, on a rounded fill when selected
// or (at once, without animation) under the pointer. A click anywhere in
// the rounded area, the gap before the trailing view included, runs the
// action. Selection is the caller's: it says which row is selected.
//
// Takes the full width it is offered and is always 34 high. Assistive
// tools hear one element joining the title and the trailing text, marked
// selected while selected. Main thread only.
class TavrinSidebarRow final : public TavrinButtonBase {
    Q_OBJECT

public:
    // `title` is shown verbatim (callers pass localized text). The row
    // takes ownership of `trailing`, which is decoration inside the button:
    // clicks on it go to the row.
    TavrinSidebarRow(const QString& title, const QString& systemImage, bool isSelected, Action action,
                     QWidget* trailing = nullptr, QWidget* parent = nullptr);
    // A row whose trailing view is a sidebar value, shown only when `value`
    // is present.
    TavrinSidebarRow(const QString& title, const QString& systemImage, const std::optional<QString>& value,
                     bool isSelected, bool isLive, Action action, QWidget* parent = nullptr);
    ~TavrinSidebarRow() override;

    QString title() const { return title_; }
    QString systemImage() const { return systemImage_; }
    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);
    QWidget* trailing() const { return trailing_; }

    TavrinSidebarRowLook look() const;
    TavrinSidebarRowFrames frames() const;
    // The title as drawn at the current width.
    QString shownTitle() const;
    // What assistive tools hear: the title, then the trailing view's text.
    QString spokenLabel() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // How often a repaint drew the symbol and the title.
    int labelPaintCount() const { return labelPaints_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintFace(QPainter& painter, const QRectF& bounds) override;
    QPainterPath faceShape(const QRectF& bounds) const override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QFont titleFont() const;
    std::optional<double> trailingWidth() const;
    void placeTrailing();

    QString title_;
    QString systemImage_;
    bool isSelected_;
    QWidget* trailing_;
    // While a repaint reaches the trailing view alone.
    bool onlyTrailing_ = false;
    int labelPaints_ = 0;
};
