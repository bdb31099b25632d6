/*
 * Paints a miniature desktop in layers: a cached backdrop, the content widget rendered through an
 * image, an optional painter function, and a border on top. The notch and the content are hidden
 * children, so place() sizes them by hand and the paint code has to render them explicitly. A new
 * flag, painter, theme or environment only schedules a repaint. The backdrop is then painted
 * afresh if the key from backdropKey has changed, so that key has to cover whatever paintBackdrop
 * reads from the themes.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroDesktop.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroZodiz.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QImage>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

namespace Style = TavrinIntroStageStyle;

namespace {

// Scales the colour's own alpha instead of replacing it, so a translucent theme colour keeps its
// share: alpha 0.5 at opacity 0.4 gives 0.2.
QColor withOpacity(const TavrinRGB& color, double opacity) {
    return toQColor(color.withAlpha(color.alpha * opacity));
}

// Must list each theme value paintBackdrop depends on: a colour used there but left out here would
// keep its old pixels after a theme change. Size and pixel ratio go to draw() separately.
CachedPicture::Key backdropKey(const TavrinTheme& theme, const TavrinTheme& zodizTheme, bool showsZodiz) {
    CachedPicture::Key key;
    key.add(toQColor(theme.accent()))
        .add(toQColor(theme.window()))
        .add(toQColor(theme.textTertiary()))
        .add(theme.isLight() ? 1 : 0)
        .add(showsZodiz ? 1 : 0);
    // The notch's colours count only while it is drawn, so a new notch theme leaves the key
    // unchanged when the notch is off.
    if (showsZodiz) {
        key.add(toQColor(zodizTheme.surfaceZodiz())).add(zodizTheme.isLight() ? 1 : 0);
    }
    return key;
}

} // namespace

TavrinIntroDesktop::TavrinIntroDesktop(bool showsZodiz, QWidget* content, QWidget* parent)
    : TavrinIntroDesktop(TavrinThemeResolver::shared().zodizThemePublisher(), showsZodiz, content, parent) {}

TavrinIntroDesktop::TavrinIntroDesktop(platform::Published<TavrinTheme>& zodizThemes, bool showsZodiz,
                                       QWidget* content, QWidget* parent)
    : QWidget(parent), showsZodiz_(showsZodiz), zodizThemes_(zodizThemes) {
    // A picture: the text around it carries the meaning.
    installAccessibleInterface<TavrinIntroDesktop, DecorativeAccessible>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The notch follows the same publisher that paintEvent reads for the key, so the picture and
    // its key come from one source.
    zodiz_ = new TavrinIntroZodiz(zodizThemes, Style::restingZodizWidth, Style::restingZodizHeight,
                                  Style::restingZodizRadius, nullptr, this);
    zodiz_->hide();
    content_ = content;
    if (content_ != nullptr) {
        // The explicit hide() matters: showing a parent also shows those children that were never
        // explicitly hidden.
        content_->setParent(this);
        content_->hide();
    }
    // The notch is a picture inside the backdrop: a new notch theme paints
    // the backdrop again (its key holds the notch's colours).
    subscriptions_.add(zodizThemes.subscribeChanges([this](const TavrinTheme&) {
        // update() only schedules a paint, so the notch has stored the new theme by then,
        // whichever of the two subscribers is called first.
        if (showsZodiz_) {
            update();
        }
    }));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); }));
    // Gives both children a geometry before the first resize event.
    place();
}

TavrinIntroDesktop::~TavrinIntroDesktop() = default;

void TavrinIntroDesktop::setShowsZodiz(bool showsZodiz) {
    if (showsZodiz == showsZodiz_) {
        return;
    }
    showsZodiz_ = showsZodiz;
    // The flag is part of the backdrop key, so a repaint is enough to bring the notch in or take
    // it out.
    update();
}

void TavrinIntroDesktop::setContentPainter(ContentPainter paint) {
    // An empty function removes the painter, as paintEvent tests it before the call.
    paintContent_ = std::move(paint);
    update();
}

QSize TavrinIntroDesktop::sizeHint() const {
    if (content_ != nullptr) {
        // A plain QWidget without a layout hints (-1, -1), which expandedTo lifts to 1 by the menu
        // bar height.
        return content_->sizeHint().expandedTo({1, static_cast<int>(menuBarHeight)});
    }
    return {static_cast<int>(Style::restingZodizWidth) * 2, static_cast<int>(menuBarHeight) * 4};
}

void TavrinIntroDesktop::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// The notch spans the width and keeps itself centred; content that may grow
// fills the desktop, any other keeps its own size at the top-left corner.
void TavrinIntroDesktop::place() {
    zodiz_->setGeometry(0, 0, width(), zodiz_->sizeHint().height());
    if (content_ == nullptr) {
        return;
    }
    const QSize hint = content_->sizeHint();
    const QSizePolicy policy = content_->sizePolicy();
    // GrowFlag is missing only from the Fixed and Maximum policies, so a plain QWidget, which is
    // Preferred, fills the desktop.
    const bool grows = (policy.horizontalPolicy() & QSizePolicy::GrowFlag) != 0;
    const bool growsDown = (policy.verticalPolicy() & QSizePolicy::GrowFlag) != 0;
    // On a desktop of 200 by 150, content with a Fixed policy and a hint of 300 by 80 gets 200 by
    // 80.
    content_->setGeometry(0, 0, grows ? width() : std::min(width(), hint.width()),
                          growsDown ? height() : std::min(height(), hint.height()));
}

// Draws from the origin with square corners, which the clip in paintEvent rounds off. The notch
// has to come last, as it lies over the menu bar.
void TavrinIntroDesktop::paintBackdrop(QPainter& painter, const TavrinTheme& theme) const {
    const QRectF area(0, 0, width(), height());
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wash(area.topLeft(), area.bottomRight());
    wash.setColorAt(0, withOpacity(theme.accent(), Style::wallpaperAccentOpacity(theme)));
    wash.setColorAt(1, toQColor(theme.window()));
    painter.fillRect(area, wash);

    painter.fillRect(QRectF(0, 0, area.width(), menuBarHeight),
                     withOpacity(theme.window(), Style::menuBarOpacity));
    const QColor bar = withOpacity(theme.textTertiary(), Style::barOpacity);
    for (const platform::Rect& r : Style::menuBarPlaceholders(area.width())) {
        const QRectF rect(r.x, r.y, r.width, r.height);
        // Half the height as radius turns each placeholder into a pill.
        painter.fillPath(ControlPainting::roundedShape(rect, rect.height() / 2), bar);
    }
    if (showsZodiz_) {
        // Leaving out DrawWindowBackground keeps the widget's palette background from covering the
        // wallpaper around the notch.
        zodiz_->render(&painter, zodiz_->pos(), {}, QWidget::DrawChildren);
    }
}

void TavrinIntroDesktop::paintEvent(QPaintEvent* event) {
    if (width() <= 0 || height() <= 0) {
        return;
    }
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const QRectF area(0, 0, width(), height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = ControlPainting::roundedShape(area, Style::desktopRadius);
    painter.setClipPath(outline);

    backdrop_.draw(painter, event->region(), {0, 0}, size(), devicePixelRatioF(),
                   backdropKey(theme, zodizThemes_.get(), showsZodiz_),
                   [this, &theme](QPainter& p) { paintBackdrop(p, theme); });

    if (content_ != nullptr && content_->width() > 0 && content_->height() > 0) {
        const qreal ratio = devicePixelRatioF();
        // Sized in pixels: content of 300 by 100 at ratio 2 needs 600 by 200, and setting the
        // ratio makes it count as 300 by 100 again when drawn.
        QImage picture(content_->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        // A new QImage holds uninitialised memory, which would show wherever the content paints
        // nothing.
        picture.fill(Qt::transparent);
        content_->render(&picture, {}, {}, QWidget::DrawChildren);
        painter.drawImage(content_->pos(), picture);
    }
    if (paintContent_) {
        // Keeps the function's changes to transform, pen or clip from reaching the border below.
        painter.save();
        paintContent_(painter, event->region());
        painter.restore();
    }
    // The border follows the same outline as the clip, which could otherwise cut into its outer
    // pixels.
    painter.setClipping(false);
    ControlPainting::strokeInside(painter, area, Style::desktopRadius, Style::borderWidth,
                                  toQColor(theme.hairline()));
}
