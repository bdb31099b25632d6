/*
 * Paints one frame of the film by walking the layout's list of pieces and choosing a painter by
 * each piece's name. Widgets parented to a hidden host do the drawing; they are kept between
 * frames and rebuilt only when something fixed at their construction changes. The notch, windows
 * and call-outs go through cached pictures whose keys must hold what their look depends on, while
 * file cards, icons, eyebrows and the drop zone are drawn afresh. Which theme a piece wears
 * depends on its place in the list, since the notch switches it and a window switches it back.
 */
#include "Features/MainWindow/Views/TrayIntroScene.h"

#include "Features/MainWindow/Views/HubIntroFilmPainting.h"

#include "Core/Architecture/TavrinBranding.h"
#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Models/HubIntroStage.h"
#include "Features/MainWindow/Models/TrayIntroLayout.h"
#include "Features/MainWindow/Views/ZodizIntroFile.h"
#include "Features/MainWindow/Views/ZodizIntroFileIcon.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroCallout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroWindow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroZodiz.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// What a shadow needs around its picture: a call-out's (8 blurred, 3
// down) and a window's (14 blurred, 6 down).
constexpr double kCalloutMargin = 12;
// Below a window the shadow reaches 14 + 6 = 20, so 22 leaves 2 to spare.
constexpr double kWindowMargin = 22;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

QString localized(const std::string& key) {
    return QString::fromStdString(loc(key));
}

QColor colour(const TavrinRGB& rgb) {
    return toQColor(rgb);
}

QRectF rectOf(const HubIntroPiece& piece) {
    return {piece.x, piece.y, piece.width, piece.height};
}

// A rounded outline dashed 4 on and 3 off, stroked inside its edge.
void strokeDashed(QPainter& painter, const QRectF& rect, double radius, const QColor& color) {
    // With a pen 1.5 wide, the dash of 4 becomes about 2.67 line widths and the gap of 3 becomes
    // 2.
    constexpr double kWidth = 1.5;
    QPen pen(color, kWidth);
    // Qt counts dashes in line widths.
    pen.setDashPattern({4 / kWidth, 3 / kWidth});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path, so moving the path in by 0.75 puts the outer edge on the
    // rectangle. The radius shrinks by the same amount to keep the corners parallel, 10 becoming
    // 9.25, and stops at zero for corners tighter than the inset.
    const double inset = kWidth / 2;
    painter.drawPath(ControlPainting::roundedShape(rect.adjusted(inset, inset, -inset, -inset),
                                                   std::max(0.0, radius - inset)));
}

// The part of the key that the notch, windows and call-outs share. Each caller adds what else its
// picture shows, such as the title or the size; a colour left out of the key would stay stale in
// the picture after a theme change.
CachedPicture::Key themeKey(const TavrinTheme& theme) {
    CachedPicture::Key key;
    key.add(colour(theme.window()))
        .add(colour(theme.accent()))
        .add(colour(theme.onAccent()))
        .add(colour(theme.strongLine()))
        .add(colour(theme.textSecondary()))
        .add(theme.isLight() ? 1 : 0)
        .add(theme.increaseContrast ? 1 : 0);
    return key;
}

} // namespace

TrayIntroScene::TrayIntroScene() : fallbackZodizTheme_(TavrinTheme()), host_(std::make_unique<QWidget>()) {
    // Nothing of the film is ever shown as a widget: the host stays hidden,
    // so its pieces take no pointer, focus or screen reader's attention.
    host_->setAttribute(Qt::WA_DontShowOnScreen);
    host_->hide();
    // One call-out and one eyebrow serve the whole film, since both take their text at each paint.
    // The other widgets wait for a piece to give them a size, title or type.
    callout_ = new TavrinIntroCallout(QString(), host_.get());
    callout_->hide();
    eyebrow_ = new TavrinEyebrow(QString(), std::nullopt, host_.get());
    eyebrow_->hide();
}

// Defaulted here, where QWidget is a complete type, as deleting the host requires. The host
// deletes the widgets the raw pointers refer to, and the fallback theme, declared before it,
// outlives a notch built on it.
TrayIntroScene::~TrayIntroScene() = default;

// Depends on the arguments alone and touches none of the scene's widgets or pictures.
HubIntroFrame TrayIntroScene::frame(int step, int tick, const HubIntroContext& context) const {
    return TrayIntroLayout::frame(step, tick, context);
}

// Sums over the cached pictures, so pieces drawn directly, such as file cards and icons, never
// count.
int TrayIntroScene::stillPaintCount() const {
    int count = 0;
    for (const auto& [name, picture] : pictures_) {
        count += picture.paintCount();
    }
    return count;
}

// The publisher a new notch is built on. It makes the same choice as zodizTheme(), so that the
// notch and the pieces inside it agree on their colours.
platform::Published<TavrinTheme>& TrayIntroScene::zodizThemes() {
    return TavrinThemeResolver::hasShared() ? TavrinThemeResolver::shared().zodizThemePublisher()
                                            : fallbackZodizTheme_;
}

const TavrinTheme& TrayIntroScene::zodizTheme() const {
    return TavrinThemeResolver::hasShared() ? TavrinThemeResolver::shared().zodizTheme()
                                            : fallbackZodizTheme_.get();
}

void TrayIntroScene::paint(QPainter& painter, const HubIntroFrame& frame, int step,
                           const TavrinTheme& theme) {
    (void)step;
    // Without a resolver the notch wears the hub's theme; told only when it
    // changes, so the notch's picture is kept.
    if (!TavrinThemeResolver::hasShared() && fallbackZodizTheme_.get() != theme) {
        // Set before the first piece is painted, because paintNotch takes its key colours from the
        // notch's theme and the pieces inside read zodizTheme().
        fallbackZodizTheme_.set(theme);
    }
    // The painters below change pen, brush, font and hints without putting them back; this pair
    // returns the caller's painter as it came.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Inside the notch the pieces take its theme; the slot keeps the film's.
    bool inNotch = false;
    // List order is both stacking order and theme scope: pieces after "zodiz" count as inside the
    // notch until a "window" comes. Only eyebrows and ordinary file cards follow that scope.
    for (const auto& piece : frame.pieces) {
        const auto& name = piece.name;
        const TavrinTheme& local = inNotch ? zodizTheme() : theme;
        if (name == "zodiz") {
            paintNotch(painter, piece);
            inNotch = true;
        } else if (name == "window") {
            inNotch = false;
            paintWindow(painter, piece, theme);
        } else if (name == "callout") {
            paintCallout(painter, piece, theme);
        } else if (name == "eyebrow") {
            paintEyebrow(painter, piece, local);
        } else if (name == "slot" || name == "windowSlot") {
            strokeDashed(painter, rectOf(piece), piece.value("radius"), colour(theme.strongLine()));
        } else if (name == "plan" || name == "installer") {
            paintIcon(painter, piece, theme);
        } else if (name == "dropZone") {
            paintDropZone(painter, piece, theme);
        } else if (name == "link") {
            SymbolImage::paint(painter, rectOf(piece), piece.text("symbolName"), colour(theme.accentText()));
        } else if (name == "dragged") {
            // Dragged towards the notch, the card wears the notch's theme.
            paintFile(painter, piece, piece.value("zodizTheme") != 0 ? zodizTheme() : theme);
        } else if (!piece.text("type").empty()) {
            // Files have names of their own, so a piece with any other name is taken for a file
            // card if it carries a type, and is passed over if not.
            paintFile(painter, piece, local);
        }
    }
    painter.restore();
}

void TrayIntroScene::paintNotch(QPainter& painter, const HubIntroPiece& piece) {
    const double radius = piece.value("radius");
    // Size and radius are given to the notch at construction, so a change in any of them means a
    // new widget. While they hold still, the same one is reused.
    if (notch_ == nullptr || notch_->zodizWidth() != piece.width || notch_->zodizHeight() != piece.height ||
        notch_->radius() != radius) {
        delete notch_;
        notch_ = new TavrinIntroZodiz(zodizThemes(), piece.width, piece.height, radius, nullptr, host_.get());
        notch_->hide();
    }
    const TavrinTheme& look = notch_->zodizTheme();
    // The picture spans the stage's full width from its top left corner, so the piece's x and y
    // are not used. The height is rounded up to keep a partly covered last row: 61.5 gives 62.
    const QSize size(static_cast<int>(HubIntroStage::kWidth), static_cast<int>(std::ceil(piece.height)));
    notch_->resize(size);
    CachedPicture::Key key = themeKey(look);
    key.add(colour(look.surfaceZodiz())).add(piece.width).add(piece.height).add(radius);
    pictures_[QStringLiteral("zodiz")].draw(
        painter, QRegion(QRect(QPoint(0, 0), size)), QPointF(0, 0), size,
        painter.device()->devicePixelRatioF(), key,
        [this](QPainter& into) { notch_->render(&into, {}, {}, QWidget::RenderFlags()); });
}

void TrayIntroScene::paintWindow(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme) {
    // A non-zero "appName" asks for the application's name, with a literal in its place when no
    // branding is shared; otherwise the piece's key is localized.
    const QString title = piece.value("appName") != 0 && TavrinBranding::hasShared()
                              ? text(TavrinBranding::shared().appName())
                          : piece.value("appName") != 0 ? QStringLiteral("Tavrin")
                                                        : localized(piece.text("key"));
    const double contentHeight = piece.value("contentHeight");
    // Width and content height name the slot, for example "300x180", because a window is built for
    // one size. The same name picks its picture.
    const QString slot = QStringLiteral("%1x%2").arg(piece.width).arg(contentHeight);
    auto& window = windows_[slot];
    if (window == nullptr) {
        window = new TavrinIntroWindow(title, QSizeF(piece.width, contentHeight), 1, nullptr, host_.get());
        window->hide();
    }
    // Windows of equal size share a widget and a picture, so the title is set at each paint and is
    // part of the key.
    window->setTitle(title);
    const QSize size(static_cast<int>(std::ceil(piece.width + 2 * kWindowMargin)),
                     static_cast<int>(std::ceil(piece.height + 2 * kWindowMargin)));
    // The picture starts one margin up and left, and the window is drawn one margin into it, so
    // the window itself lands on the piece's position. A width of 300 needs a picture 344 wide.
    const QPointF topLeft(piece.x - kWindowMargin, piece.y - kWindowMargin);
    CachedPicture::Key key = themeKey(theme);
    key.add(title).add(colour(theme.hairline())).add(colour(theme.textTertiary()));
    pictures_[QStringLiteral("window-") + slot].draw(
        painter, QRegion(QRect(topLeft.toPoint(), size)), topLeft, size,
        painter.device()->devicePixelRatioF(), key, [window, &theme](QPainter& into) {
            window->drawAt(into, QPointF(kWindowMargin, kWindowMargin), theme);
        });
}

void TrayIntroScene::paintCallout(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme) {
    const QString words = localized(piece.text("key"));
    // The text goes in first: the size hint follows from it, and the origin from that size.
    callout_->setText(words);
    const QSize size = callout_->sizeHint();
    const QPointF origin = HubIntroFilmPainting::calloutOrigin(piece, size);
    const QSize picture(size.width() + static_cast<int>(2 * kCalloutMargin),
                        size.height() + static_cast<int>(2 * kCalloutMargin));
    const QPointF topLeft = origin - QPointF(kCalloutMargin, kCalloutMargin);
    CachedPicture::Key key = themeKey(theme);
    key.add(words);
    pictures_[QStringLiteral("callout")].draw(
        painter, QRegion(QRect(topLeft.toPoint(), picture)), topLeft, picture,
        painter.device()->devicePixelRatioF(), key, [this, &theme](QPainter& into) {
            callout_->drawAt(into, QPointF(kCalloutMargin, kCalloutMargin), theme);
        });
}

void TrayIntroScene::paintEyebrow(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme) {
    // The theme is set only when it differs, as an eyebrow may move between the film's theme and
    // the notch's.
    if (ViewEnvironment::theme(eyebrow_) != theme) {
        ViewEnvironment::setTheme(eyebrow_, theme, TavrinAccentRole::brand);
    }
    eyebrow_->setText(localized(piece.text("key")));
    // The height depends on the text as wrapped to this width, so this comes after setText.
    eyebrow_->resize(static_cast<int>(piece.width), eyebrow_->heightForWidth(static_cast<int>(piece.width)));
    // DrawChildren without the window background flag leaves what is already painted behind the
    // words visible.
    eyebrow_->render(&painter, QPoint(static_cast<int>(piece.x), static_cast<int>(piece.y)), {},
                     QWidget::DrawChildren);
}

void TrayIntroScene::paintFile(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme) {
    const QString name = localized(piece.text("key"));
    const QString type = text(piece.text("type"));
    const bool moving = piece.value("moving") != 0;
    // Cards are kept by piece name. A new label or type replaces the card, while the moving state
    // is updated in place.
    auto& card = files_[text(piece.name)];
    if (card == nullptr || card->name() != name || card->type() != type) {
        delete card;
        card = new ZodizIntroFile(type, name, moving, host_.get());
        card->hide();
    }
    card->setMoving(moving);
    // The frame already holds the scale; the card draws at its own size.
    const double scale = piece.width / ZodizIntroFile::kWidth;
    // Translating before scaling keeps the piece's position in stage units; a piece half as wide
    // as the card gives a scale of 0.5 around its top left corner.
    painter.save();
    painter.translate(piece.x, piece.y);
    painter.scale(scale, scale);
    card->drawAt(painter, QPointF(0, 0), theme);
    painter.restore();
}

void TrayIntroScene::paintIcon(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme) {
    const QString name = localized(piece.text("key"));
    const QString type = text(piece.text("type"));
    // Kept by piece name like the file cards, but drawn at the icon's own size: the piece gives
    // only the position.
    auto& icon = icons_[text(piece.name)];
    if (icon == nullptr || icon->name() != name || icon->type() != type) {
        delete icon;
        icon = new ZodizIntroFileIcon(type, name, host_.get());
        icon->hide();
    }
    icon->drawAt(painter, QPointF(piece.x, piece.y), theme);
}

void TrayIntroScene::paintDropZone(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme) {
    const bool lit = piece.value("lit") != 0;
    const QRectF zone = rectOf(piece);
    // The fill goes down first so that the dashed outline stays on top of it.
    if (lit) {
        painter.fillPath(ControlPainting::roundedShape(zone, 10), colour(theme.accentSoft()));
    }
    strokeDashed(painter, zone, 10, colour(lit ? theme.accent() : theme.strongLine()));
    painter.setPen(colour(lit ? theme.accentText() : theme.textSecondary()));
    // The font must be set before the label is shortened, since the painter's metrics follow it.
    // The label gets the zone's width less 16, so a zone 200 wide leaves it 184, 8 free on each
    // side.
    painter.setFont(TavrinFont::font(TavrinTextStyle::callout));
    painter.drawText(zone, Qt::AlignCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(localized(piece.text("key")), Qt::ElideRight,
                                                      static_cast<int>(zone.width() - 16)));
}
