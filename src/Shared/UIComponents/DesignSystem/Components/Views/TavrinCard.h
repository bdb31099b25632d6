#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCardStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/CachedPicture.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>
#include <optional>

class OutlineOverlay;

// The one card surface: a rounded rectangle filled and outlined from the
// theme, padded around the content its caller hands it. In the hub window
// it takes the window card fill and a wider default padding. A selected card
// has a 2-point accent border that grows inward, so selecting never resizes
// it; an interactive card lifts under the pointer. Exactly as large as the
// padded content; it neither clips its content nor handles clicks. Its frame
// clock runs only while the hover look eases. At rest its surface is painted
// once per size and look and copied for every repaint of what lies on it.
// Main thread only.
class TavrinCard final : public QWidget {
    Q_OBJECT

public:
    // The card takes ownership of `content` (which may be null).
    TavrinCard(QWidget* content, std::optional<double> padding, double radius, bool isSelected,
               bool isInteractive, QWidget* parent = nullptr);
    ~TavrinCard() override;

    QWidget* content() const { return content_; }
    std::optional<double> padding() const { return padding_; }
    void setPadding(std::optional<double> padding);
    // The padding in force: the given one or the default of the context.
    double effectivePadding() const;
    double radius() const { return radius_; }
    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);
    bool isInteractive() const { return isInteractive_; }
    void setInteractive(bool isInteractive);
    // The pointer is over the card, as last reported while interactive.
    bool isHovered() const { return hover_.target() > 0.5; }
    double hoverAmount() const { return isInteractive_ ? hover_.value() : 0.0; }

    TavrinCardLook look() const;
    const FrameClock& frameClock() const { return frameClock_; }
    // How often the surface was painted anew, outline included.
    int surfacePaintCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setHovered(bool hovered);
    void placeContent();
    void relayout();
    int paddingPixels() const;

    QWidget* content_;
    OutlineOverlay* outline_;
    std::optional<double> padding_;
    double radius_;
    bool isSelected_;
    bool isInteractive_;
    FrameClock frameClock_;
    ControlAnimator hover_;
    CachedPicture surface_;
    platform::Subscription environment_;
};
