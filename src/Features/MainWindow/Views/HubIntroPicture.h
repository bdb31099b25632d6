#pragma once

#include "Features/MainWindow/Models/HubIntroFrame.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QImage>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

// A cached picture of one part of an intro film: the stage mock-ups and the
// real page pieces that the part's pieces set, drawn once into an image and
// drawn again for as long as those pieces and the theme stay the same, so a
// film that ticks without changing a piece builds and lays out nothing.
// The widgets drawn are never shown: no focus, input or screen reader
// reaches them. Main thread only.
class HubIntroPicture final {
public:
    // Draws the part in stage coordinates.
    using Paint = std::function<void(QPainter&)>;

    // Draws the part over `area` of the stage (shadows included), painting it
    // anew with `paint` only when `pieces`, `theme`, `area` or the painter's
    // pixel ratio changed.
    void draw(QPainter& painter, const QRectF& area, const std::vector<HubIntroPiece>& pieces,
              const TavrinTheme& theme, const Paint& paint);

    // How often the picture was painted anew, for tests.
    int buildCount() const { return builds_; }

    // Lays `widget` out at `logicalSize` in `theme` and draws it scaled into
    // `target`.
    static void render(QPainter& painter, QWidget& widget, const QRectF& target, const QSizeF& logicalSize,
                       const TavrinTheme& theme);
    // Lays `widget` out at `size` in `theme`, as a picture's content is.
    static void layOut(QWidget& widget, const QSizeF& size, const TavrinTheme& theme);
    // The stage mock-ups a film's pieces name, drawn at the piece's place:
    // a "window" piece (its title key, logical size and scale) around
    // `content`, which may be null; a "callout" piece (its text key; a
    // width, when given, to centre it in).
    static void drawWindow(QPainter& painter, const HubIntroPiece& window, std::unique_ptr<QWidget> content,
                           const TavrinTheme& theme);
    static void drawCallout(QPainter& painter, const HubIntroPiece& callout, const TavrinTheme& theme);
    // The piece's frame with room for the shadow a mock-up casts.
    static QRectF shadowed(const HubIntroPiece& piece);
    // A plain block of `color` (a caret, a divider); `size` may leave a side
    // free (0) for the layout to stretch.
    static std::unique_ptr<QWidget> block(const TavrinRGB& color, QSize size);

private:
    std::vector<HubIntroPiece> pieces_;
    std::optional<TavrinTheme> theme_;
    QRectF area_;
    double ratio_ = 0;
    QImage image_;
    int builds_ = 0;
};
