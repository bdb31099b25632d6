#pragma once

#include "Features/MainWindow/Models/HubIntroFrame.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QImage>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QWidget;

// A picture of real widgets for an intro film: the widgets are built from
// the pieces that set them, laid out at their logical size, drawn once into
// an image at the size they take on the stage, and thrown away. The image is
// kept and drawn again for as long as the pieces and the theme stay the
// same, so a film that ticks without changing a piece builds nothing.
// Nothing of the widgets is ever shown: no focus, input or screen reader
// reaches them. Main thread only.
class HubIntroPicture final {
public:
    using Build = std::function<std::unique_ptr<QWidget>()>;

    // Draws into `target` (stage coordinates) the widget `build` makes, laid
    // out at `logicalSize` and scaled to fill `target`. `build` runs only
    // when `pieces`, `theme`, the sizes or the painter's pixel ratio changed.
    void draw(QPainter& painter, const QRectF& target, const QSizeF& logicalSize,
              const std::vector<HubIntroPiece>& pieces, const TavrinTheme& theme, const Build& build);

    // A plain block of `color` (a caret, a divider); `size` may leave a side
    // free (0) for the layout to stretch.
    static std::unique_ptr<QWidget> block(const TavrinRGB& color, QSize size);

    // How often a picture was built, for tests.
    int buildCount() const { return builds_; }

private:
    std::vector<HubIntroPiece> pieces_;
    std::optional<TavrinTheme> theme_;
    QRectF target_;
    QSizeF logical_;
    double ratio_ = 0;
    QImage image_;
    int builds_ = 0;
};
