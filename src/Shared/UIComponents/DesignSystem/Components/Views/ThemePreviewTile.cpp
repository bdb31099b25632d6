/*
 * Shows one theme choice as a clickable tile: a painted miniature desktop above a caption row made
 * of two text children. caption() works out the row for a given width, and the height, the
 * placement and the shown-text queries all use it, so they cannot disagree. Whatever may change
 * the texts' size has to call both updateGeometry() and placeCaption(). A click only runs the
 * action; the selected look changes when the owner calls setSelected().
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/ThemePreviewTile.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/SelectableButtonAccessible.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace TileStyle = ThemePreviewTileStyle;

namespace {

// The style's rectangles are relative to the piece they belong to; `origin` moves them into the
// painter's coordinates.
QRectF toQRect(const platform::Rect& rect, QPointF origin) {
    return {origin.x() + rect.x, origin.y() + rect.y, rect.width, rect.height};
}

// The same colour at zero alpha, so a glow fades out without shifting in hue.
QColor clearOf(const TavrinRGB& color) {
    return toQColor(color.withAlpha(0));
}

void fillGlow(QPainter& painter, const QRectF& rect, const ThemePreviewGlow& glow) {
    // A radial gradient needs a positive radius; without one there is no glow to draw.
    if (glow.radius <= 0) {
        return;
    }
    QRadialGradient gradient(QPointF(rect.left() + glow.center.x, rect.top() + glow.center.y), glow.radius);
    gradient.setColorAt(0, toQColor(glow.color));
    gradient.setColorAt(1, clearOf(glow.color));
    // Past its radius the gradient continues with its last, fully clear colour, so filling the
    // whole rectangle leaves the rest of the wallpaper as it was.
    painter.fillRect(rect, gradient);
}

// Half the height as radius makes the ends round: a bar 4 high gets a radius of 2. The painter's
// pen and brush stay changed afterwards, so callers set their own or restore.
void fillCapsule(QPainter& painter, const QRectF& rect, const QBrush& brush) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawPath(ControlPainting::roundedShape(rect, rect.height() / 2));
}

// One miniature notch of a single appearance: square at the top, rounded
// at the bottom, with an artwork square, two text bars and a progress bar.
void paintNotch(QPainter& painter, const QRectF& rect, ThemePreviewKind kind) {
    const ThemePreviewNotchLook look = TileStyle::notchLook(kind);
    // Rounded on all four corners above the frame, cut at its top edge.
    QPainterPath frame;
    // Cutting the path instead of clipping the painter leaves a closed shape, so the outline runs
    // along the top edge too.
    frame.addRect(rect);
    const QPainterPath shape =
        ControlPainting::roundedShape(rect.adjusted(0, -TileStyle::notchCornerRadius, 0, 0),
                                      TileStyle::notchCornerRadius)
            .intersected(frame);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(look.fill));
    painter.drawPath(shape);
    if (look.outline) {
        // The stroke is centred on the path, so half of its width falls outside the filled shape.
        QPen pen(toQColor(*look.outline), 1);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }

    const ThemePreviewNotchMarks marks = TileStyle::notchMarks(rect.width(), rect.height());
    const QPointF origin = rect.topLeft();
    const QRectF artwork = toQRect(marks.artwork, origin);
    QLinearGradient cover(artwork.topLeft(), artwork.bottomRight());
    cover.setColorAt(0, toQColor(TileStyle::artworkStart));
    cover.setColorAt(1, toQColor(TileStyle::artworkEnd));
    painter.setPen(Qt::NoPen);
    painter.setBrush(cover);
    painter.drawPath(ControlPainting::roundedShape(artwork, TileStyle::artworkRadius));

    const auto ink = [&look](double opacity) {
        // The ink's own alpha is scaled, not replaced: ink at 0.8 with an opacity of 0.5 is drawn
        // at 0.4.
        return toQColor(look.ink.withAlpha(look.ink.alpha * opacity));
    };
    fillCapsule(painter, toQRect(marks.titleBar, origin), ink(TileStyle::titleBarOpacity));
    fillCapsule(painter, toQRect(marks.subtitleBar, origin), ink(TileStyle::subtitleBarOpacity));
    fillCapsule(painter, toQRect(marks.progressTrack, origin), ink(TileStyle::trackOpacity));
    const QRectF fill = toQRect(marks.progressFill, origin);
    // Spans the filled part only, so the end colour is reached where the progress ends and not at
    // the end of the track.
    QLinearGradient progress(fill.topLeft(), fill.topRight());
    progress.setColorAt(0, toQColor(TileStyle::progressStart));
    progress.setColorAt(1, toQColor(TileStyle::progressEnd));
    fillCapsule(painter, fill, progress);
    painter.restore();
}

} // namespace

ThemePreviewTile::ThemePreviewTile(const QString& kind, const QString& title, const QString& descriptor,
                                   bool isSelected, Action action, QWidget* parent)
    : ControlButton(parent), kindName_(kind), kind_(TileStyle::kind(kind.toStdString())), title_(title),
      descriptor_(descriptor), isSelected_(isSelected), action_(std::move(action)),
      titleBlock_(new PlainTextBlock(title, TavrinTextStyle::body, {}, this)),
      descriptorBlock_(new PlainTextBlock(descriptor, TileStyle::descriptorStyle, {}, this)) {
    // Only the descriptor is held to one line; a title that wraps makes the row taller.
    descriptorBlock_->setLineLimit(1);
    // Parts of the button: clicks on them are the tile's.
    titleBlock_->setAttribute(Qt::WA_TransparentForMouseEvents);
    descriptorBlock_->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyLook();
    // Only the title is spoken; the preview, descriptor and badge are not.
    installAccessibleInterface<ThemePreviewTile,
                               SelectableButtonAccessible<ThemePreviewTile, &ThemePreviewTile::title>>();
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Tells layouts that the height depends on the width, so that they ask heightForWidth() when
    // the title wraps.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_) {
            // The action may rebuild the tiles (this one too): run a copy.
            auto action = action_;
            action();
        }
    });
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        applyLook();
        updateGeometry();
        // updateGeometry() merely asks the layout to look again. If the tile's size stays the
        // same, no resize event follows, so the texts are placed here as well.
        placeCaption();
        update();
    });
}

ThemePreviewTile::~ThemePreviewTile() = default;

void ThemePreviewTile::applyLook() {
    const ThemePreviewTileLook colors = look();
    titleBlock_->setTextStyle(colors.titleStyle);
    titleBlock_->setColor(colors.title);
    descriptorBlock_->setColor(colors.descriptor);
}

void ThemePreviewTile::setSelected(bool isSelected) {
    // An unchanged value causes neither a new layout nor an announcement.
    if (isSelected_ == isSelected) {
        return;
    }
    isSelected_ = isSelected;
    // The strong title may wrap differently.
    applyLook();
    updateGeometry();
    placeCaption();
    update();
    QAccessible::State changed;
    // Names the state that changed, not its new value, so it is set when the tile loses the
    // selection too.
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

ThemePreviewTileLook ThemePreviewTile::look() const {
    return TileStyle::look(ViewEnvironment::theme(this), isSelected_);
}

QRectF ThemePreviewTile::previewRect() const {
    return {0, 0, static_cast<double>(width()), TileStyle::previewHeight};
}

// Measures the caption row for any width without moving anything, so layouts can try widths that
// the tile does not have yet. The style splits the width from what each text would like to take.
ThemePreviewTile::Caption ThemePreviewTile::caption(int width) const {
    const auto widths =
        TileStyle::captionWidths(width, titleBlock_->naturalWidth(), descriptorBlock_->naturalWidth());
    Caption result;
    // Rounded down so that the two texts do not outgrow their shares, and before the height is
    // asked for, because the title wraps at this whole width.
    result.titleWidth = static_cast<int>(std::floor(widths.title));
    result.titleHeight = titleBlock_->heightForWidth(result.titleWidth);
    result.descriptorWidth = static_cast<int>(std::floor(widths.descriptor));
    // Puts the descriptor against the right edge: in a width of 160, a share of 60.4 becomes 60
    // and starts at 100.
    result.descriptorX = width - result.descriptorWidth;
    result.descriptorHeight = descriptorBlock_->heightForWidth(result.descriptorWidth);
    result.height = std::max(result.titleHeight, result.descriptorHeight);
    return result;
}

QStringList ThemePreviewTile::shownTitleLines() const {
    return titleBlock_->lines(caption(width()).titleWidth);
}

QString ThemePreviewTile::shownDescriptor() const {
    // value(0) gives an empty string when there are no lines.
    return descriptorBlock_->lines(caption(width()).descriptorWidth).value(0);
}

void ThemePreviewTile::placeCaption() {
    const Caption row = caption(width());
    const int top = static_cast<int>(TileStyle::previewHeight + TileStyle::spacing);
    // The shorter text is centred against the taller one: in a row 36 high, a descriptor 16 high
    // sits 10 below the row's top.
    titleBlock_->setGeometry(0, top + (row.height - row.titleHeight) / 2, row.titleWidth, row.titleHeight);
    descriptorBlock_->setGeometry(row.descriptorX, top + (row.height - row.descriptorHeight) / 2,
                                  row.descriptorWidth, row.descriptorHeight);
}

void ThemePreviewTile::resizeEvent(QResizeEvent* event) {
    ControlButton::resizeEvent(event);
    placeCaption();
}

bool ThemePreviewTile::event(QEvent* event) {
    // The texts' fonts follow the text scale on their own: lay out again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeCaption();
    }
    return ControlButton::event(event);
}

int ThemePreviewTile::heightForWidth(int width) const {
    // Rounded up, while placeCaption() cuts the row's top down to a whole pixel, so the row always
    // fits inside.
    return static_cast<int>(std::ceil(TileStyle::previewHeight + TileStyle::spacing + caption(width).height));
}

QSize ThemePreviewTile::sizeHint() const {
    constexpr int kIdealWidth = 160;
    return {kIdealWidth, heightForWidth(kIdealWidth)};
}

QSize ThemePreviewTile::minimumSizeHint() const {
    // Narrower than the ideal width, so the title may wrap more here and the minimum height can
    // exceed the ideal one.
    constexpr int kNarrowest = 80;
    return {kNarrowest, heightForWidth(kNarrowest)};
}

bool ThemePreviewTile::hitButton(const QPoint& pos) const {
    // The whole rectangle counts, between and beside the parts too.
    return rect().contains(pos);
}

void ThemePreviewTile::paintPreview(QPainter& painter, const QRectF& rect, ThemePreviewKind kind) {
    const double width = rect.width();
    const double height = rect.height();
    painter.save();
    QLinearGradient wallpaper(rect.topLeft(), rect.bottomLeft());
    wallpaper.setColorAt(0, toQColor(TileStyle::wallpaperTop));
    wallpaper.setColorAt(1, toQColor(TileStyle::wallpaperBottom));
    painter.fillRect(rect, wallpaper);
    // The glows lie over the wallpaper and under the notch, so the order of these steps matters.
    fillGlow(painter, rect, TileStyle::violetGlow(width, height));
    fillGlow(painter, rect, TileStyle::orangeGlow(width, height));

    const QRectF notch = toQRect(TileStyle::notchFrame(width, height), rect.topLeft());
    if (kind == ThemePreviewKind::system) {
        // The dark notch's left half beside the light notch's right half.
        const double seam = rect.left() + TileStyle::seamX(width);
        painter.save();
        // Intersecting keeps the rounded clip set by paintEvent(); replacing it would drop that
        // clip for the notch.
        painter.setClipRect(QRectF(notch.left(), notch.top(), seam - notch.left(), notch.height()),
                            Qt::IntersectClip);
        paintNotch(painter, notch, ThemePreviewKind::dark);
        // Lifts the left half's clip first; intersected with it, the right half would come out
        // empty.
        painter.restore();
        painter.save();
        painter.setClipRect(QRectF(seam, notch.top(), notch.right() - seam, notch.height()),
                            Qt::IntersectClip);
        paintNotch(painter, notch, ThemePreviewKind::light);
        painter.restore();
    } else {
        paintNotch(painter, notch, kind);
    }
    painter.restore();
}

void ThemePreviewTile::paintEvent(QPaintEvent*) {
    const ThemePreviewTileLook colors = look();
    const QRectF preview = previewRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QPainterPath clip = ControlPainting::roundedShape(preview, TileStyle::previewRadius);
    painter.save();
    painter.setClipPath(clip);
    paintPreview(painter, preview, kind_);
    // The rounded clip ends here, so the border, badge and focus ring are drawn without it.
    painter.restore();
    ControlPainting::strokeInside(painter, preview, TileStyle::previewRadius, colors.borderWidth,
                                  toQColor(colors.border));
    if (colors.showsBadge) {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        // Measured from the preview's top right corner: with a right edge of 160, an inset of 8
        // and a size of 20, the badge starts at 132.
        const QRectF badge(preview.right() - TileStyle::badgeInset - TileStyle::badgeSize,
                           preview.top() + TileStyle::badgeInset, TileStyle::badgeSize, TileStyle::badgeSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(theme.accent()));
        painter.drawEllipse(badge);
        // The symbol grows with the text scale while the circle keeps its size; both share one
        // centre.
        const double glyph = TileStyle::badgeStyle.scaledSize(ViewEnvironment::textScale(this));
        SymbolImage::paint(
            painter, QRectF(badge.center().x() - glyph / 2, badge.center().y() - glyph / 2, glyph, glyph),
            TileStyle::badgeSymbol, toQColor(theme.onAccent()));
    }

    // Drawn last so that nothing covers it, and around the preview only, not the caption.
    if (hasKeyboardFocus()) {
        ControlPainting::focusRing(painter, preview, TileStyle::previewRadius, ViewEnvironment::theme(this));
    }
}
