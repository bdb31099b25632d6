#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCardHeaderLayout.h"

#include <QWidget>

class QLabel;
class TavrinIconTile;

// The heading row at the top of a card: a 30-point icon tile, the title over
// a subtitle that wraps as the width needs, and optional trailing content
// (typically a button) pushed to the right edge. No background or margin of
// its own: the card supplies those. Same look in the notch and the window.
class TavrinCardHeader final : public QWidget {
    Q_OBJECT

public:
    // `title` and `subtitle` are shown verbatim (callers pass localized
    // text). The header takes ownership of `trailing`.
    TavrinCardHeader(const QString& icon, const QString& title, const QString& subtitle,
                     QWidget* trailing = nullptr, QWidget* parent = nullptr);
    ~TavrinCardHeader() override;

    QString title() const;
    QString subtitle() const;
    // Shown verbatim, like the one given at construction; the header takes
    // the height the new text needs.
    void setSubtitle(const QString& subtitle);
    QWidget* trailing() const { return trailing_; }
    TavrinIconTile* tile() const { return tile_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }

    // Where everything goes at a given width.
    TavrinCardHeaderLayout::Frames frames(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyTheme();
    void placeChildren();
    double idealColumnWidth() const;
    std::optional<platform::Size> trailingSize() const;

    TavrinIconTile* tile_;
    QLabel* title_;
    QLabel* subtitle_;
    QWidget* trailing_;
    platform::Subscription environment_;
};
