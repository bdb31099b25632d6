/*
 * Turns pieces of a film's frame into pictures of a window mock-up or a call-out and puts them on
 * the stage. A caller makes the window once with makeWindow, then passes it to drawWindow with its
 * own CachedPicture; drawCallout makes its widget on first use. Both drawing functions put the
 * title or text and the theme's colours into the picture's key, and allow a margin on all sides so
 * that the shadow is not cut off.
 */
#include "Features/MainWindow/Views/HubIntroFilmPainting.h"

#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Models/HubIntroStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroCallout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroWindow.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace HubIntroFilmPainting {

namespace {

// Room around a picture for the shadow a window or a call-out casts past
// its edges.
constexpr int kShadowMargin = 24;

int points(double value) {
    return static_cast<int>(std::lround(value));
}

double ratioOf(const QPainter& painter) {
    return painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
}

} // namespace

// The four values are rounded separately, so the right edge can differ from the rounded sum: x
// 10.4 with width 20.4 gives 10 and 20, ending at 30 rather than 31.
QRect designRect(const HubIntroPiece& piece) {
    return {points(piece.value("designX")), points(piece.value("designY")),
            points(piece.value("designWidth")), points(piece.value("designHeight"))};
}

// The title starts empty and is set by drawWindow, so a change of language reaches a window
// already made.
std::unique_ptr<TavrinIntroWindow> makeWindow(QWidget* content, const HubIntroPiece& windowPiece) {
    auto window = std::make_unique<TavrinIntroWindow>(
        QString(), QSizeF(windowPiece.value("designWidth"), windowPiece.value("designHeight")),
        windowPiece.value("scale", 1), content);
    ViewEnvironment::setIsWindow(window.get(), true);
    return window;
}

void addTheme(CachedPicture::Key& key, const TavrinTheme& theme) {
    // A colour a prop shows has to be in this list, or a theme that changes that colour alone
    // leaves the key as it was.
    key.add(toQColor(theme.window()))
        .add(toQColor(theme.accent()))
        .add(toQColor(theme.accentText()))
        .add(toQColor(theme.onAccent()))
        .add(toQColor(theme.textPrimary()))
        .add(toQColor(theme.textSecondary()))
        .add(toQColor(theme.textTertiary()))
        .add(toQColor(theme.hairline()))
        .add(toQColor(theme.strongLine()))
        .add(toQColor(theme.windowCard()));
}

QRegion exposedRegion(const QPainter& painter) {
    return painter.hasClipping() ? painter.clipRegion()
                                 : QRegion(0, 0, static_cast<int>(HubIntroStage::kWidth),
                                           static_cast<int>(HubIntroStage::kHeight));
}

void drawWindow(QPainter& painter, CachedPicture& picture, TavrinIntroWindow& window,
                const HubIntroPiece& windowPiece, CachedPicture::Key key, const TavrinTheme& theme,
                const std::function<void()>& onPaint) {
    const QString title = QString::fromStdString(loc(windowPiece.text("title")));
    if (window.title() != title) {
        window.setTitle(title);
    }
    key.add(title);
    addTheme(key, theme);
    const QSizeF size = window.windowSize();
    // Fractions round up so the last column is kept: a width of 300.5 gives 301 + 48 = 349.
    const QSize pictureSize(static_cast<int>(std::ceil(size.width())) + 2 * kShadowMargin,
                            static_cast<int>(std::ceil(size.height())) + 2 * kShadowMargin);
    // The origin moves out by the margin and drawAt moves in by it, so the window itself lands
    // exactly on the piece's x and y.
    picture.draw(painter, exposedRegion(painter),
                 QPointF(windowPiece.x - kShadowMargin, windowPiece.y - kShadowMargin), pictureSize,
                 ratioOf(painter), key, [&](QPainter& onPicture) {
                     // Runs before the window is drawn, so changes it makes to the content are in
                     // this picture.
                     if (onPaint) {
                         onPaint();
                     }
                     window.drawAt(onPicture, QPointF(kShadowMargin, kShadowMargin), theme);
                 });
}

QPointF calloutOrigin(const HubIntroPiece& piece, QSize size) {
    // For a frame at x 100, 200 wide, and a call-out 80 wide: below 0 gives 100, 0 gives 160,
    // above 0 gives 220.
    const double align = piece.value("align");
    double x = piece.x;
    if (align == 0) {
        x = piece.x + (piece.width - size.width()) / 2;
    } else if (align > 0) {
        x = piece.x + piece.width - size.width();
    }
    return {std::round(x), std::round(piece.y)};
}

void drawCallout(QPainter& painter, CachedPicture& picture, std::unique_ptr<TavrinIntroCallout>& callout,
                 const HubIntroPiece& piece, const TavrinTheme& theme) {
    const QString text = QString::fromStdString(loc(piece.text("key")));
    if (!callout) {
        callout = std::make_unique<TavrinIntroCallout>(text);
    } else if (callout->text() != text) {
        callout->setText(text);
    }
    // Measured after the text is settled, since the size follows from it.
    const QSize size = callout->sizeHint();
    const double x = piece.value("centred") != 0 ? piece.x + (piece.width - size.width()) / 2 : piece.x;
    CachedPicture::Key key;
    key.add(text);
    addTheme(key, theme);
    picture.draw(painter, exposedRegion(painter), QPointF(x - kShadowMargin, piece.y - kShadowMargin),
                 size + QSize(2 * kShadowMargin, 2 * kShadowMargin), ratioOf(painter), key,
                 [&](QPainter& onPicture) {
                     callout->drawAt(onPicture, QPointF(kShadowMargin, kShadowMargin), theme);
                 });
}

} // namespace HubIntroFilmPainting
