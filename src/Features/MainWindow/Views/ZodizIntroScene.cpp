/*
 * Paints one frame of the film in layers: the notch, then what the step shows inside it, then
 * call-outs and the note. ZodizIntroLayout works out named pieces for a step and tick; the paint
 * methods look them up by name and skip those the frame lacks. The widgets are children of one
 * hidden host and are rendered straight into the painter. The notch must be painted before its
 * theme is asked for, because painting it can replace the widget that answers. Content inside the
 * notch wears that theme, while the pointer, call-outs and note wear the one passed to paint.
 */
#include "Features/MainWindow/Views/ZodizIntroScene.h"

#include "Features/MainWindow/Views/HubIntroFilmPainting.h"

#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Models/HubIntroStage.h"
#include "Features/MainWindow/Models/ZodizIntroLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/AudioWaveformView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroCallout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroZodiz.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// What a call-out's shadow (8 blurred, 3 down) needs around it.
constexpr double kCalloutMargin = 12;

// Frame pieces carry std::string; fromStdString reads the bytes as UTF-8.
QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// For pieces that carry a localization key rather than finished text; the look-up runs again on
// each paint, so no translated text is kept here.
QString localized(const std::string& key) {
    return QString::fromStdString(loc(key));
}

QColor colour(const TavrinRGB& rgb) {
    return toQColor(rgb);
}

void symbol(QPainter& painter, const QRectF& rect, const std::string& name, const TavrinRGB& rgb) {
    SymbolImage::paint(painter, rect, name, colour(rgb));
}

// A symbol of `size` points centred on `centre`.
void symbolAt(QPainter& painter, QPointF centre, double size, const std::string& name, const TavrinRGB& rgb) {
    symbol(painter, QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size), name, rgb);
}

QRectF rectOf(const HubIntroPiece& piece) {
    return {piece.x, piece.y, piece.width, piece.height};
}

} // namespace

// The raw pointers made here are owned by host_ through Qt's parent link, so nothing in this class
// deletes them one by one. The notch and the text blocks are not made yet: paintNotch and
// textBlock create them on first use, when their size or slot is known.
ZodizIntroScene::ZodizIntroScene() : fallbackZodizTheme_(TavrinTheme()), host_(std::make_unique<QWidget>()) {
    // Nothing of the film is ever shown as a widget: the host stays hidden,
    // so its pieces take no pointer, focus or screen reader's attention.
    host_->setAttribute(Qt::WA_DontShowOnScreen);
    host_->hide();
    progress_ = new TavrinProgressBar(0, 4, false, std::nullopt, host_.get());
    progress_->hide();
    // The notch's own equaliser, held still at the heights each tick gives.
    equaliser_ = new AudioWaveformView(true, {5, 10, 6, 11}, Qt::white, host_.get());
    equaliser_->hide();
    callout_ = new TavrinIntroCallout(QString(), host_.get());
    callout_->hide();
}

// Defined here because unique_ptr needs the complete QWidget type to delete the host, and the
// header only declares it. Deleting the host deletes its child widgets. Members go in reverse
// order of declaration, so fallbackZodizTheme_, declared before host_, is still alive while a
// notch built on it is destroyed; keep that order.
ZodizIntroScene::~ZodizIntroScene() = default;

HubIntroFrame ZodizIntroScene::frame(int step, int tick, const HubIntroContext& context) const {
    return ZodizIntroLayout::frame(step, tick, context);
}

// Asks the notch first, so the content matches the shape it is drawn on. Before a notch exists, or
// if the frame has none, the resolver's theme answers, and without a resolver the fallback that
// paint keeps up to date.
const TavrinTheme& ZodizIntroScene::zodizTheme() {
    if (notch_ != nullptr) {
        return notch_->zodizTheme();
    }
    return TavrinThemeResolver::hasShared() ? TavrinThemeResolver::shared().zodizTheme()
                                            : fallbackZodizTheme_.get();
}

// The fallback theme is set first, so that a notch made or repainted further down already sees the
// new one. Later layers cover earlier ones, so the order of the calls is also the stacking order.
void ZodizIntroScene::paint(QPainter& painter, const HubIntroFrame& frame, int step,
                            const TavrinTheme& theme) {
    // Without a resolver the notch wears the hub's theme; told only when it
    // changes, so the notch's picture is kept.
    if (!TavrinThemeResolver::hasShared() && fallbackZodizTheme_.get() != theme) {
        fallbackZodizTheme_.set(theme);
    }
    // The helpers leave their own pen and brush set on the painter; this save and the restore at
    // the end keep them, and the render hints, from reaching the caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (const auto* notch = frame.piece("zodiz")) {
        paintNotch(painter, *notch);
    }
    // Fetched after paintNotch on purpose: the reference may point into the notch itself, and one
    // taken earlier could belong to a notch that has just been deleted.
    const TavrinTheme& inside = zodizTheme();
    switch (step) {
    case 0:
        // The player is laid out from the notch's own piece, so without a notch there is no player
        // either.
        if (const auto* notch = frame.piece("zodiz")) {
            paintPlayer(painter, *notch, inside);
        }
        if (const auto* pointer = frame.piece("pointer")) {
            // A soft shadow of the arrow, then the arrow.
            QColor shade(0, 0, 0);
            // The four copies, one point off in each direction, overlap under the arrow, so the
            // shade adds up in the middle and thins out at the rim. A dark theme needs the
            // stronger alpha for it to show.
            shade.setAlphaF(theme.isLight() ? 0.12 : 0.35);
            const QRectF at = rectOf(*pointer);
            for (const QPointF shift : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
                SymbolImage::paint(painter, at.translated(shift), pointer->text("symbolName"), shade);
            }
            symbol(painter, at, pointer->text("symbolName"), theme.textPrimary());
        }
        break;
    case 1:
        paintPages(painter, frame, inside);
        break;
    // Step 2 and any other number land here, so an unexpected step still paints something.
    default:
        paintPeek(painter, frame, inside);
        break;
    }
    // Runs for whatever step is showing, after its content, so these pieces lie on top. Matching
    // the start of the name lets one frame hold several call-outs under different names; they are
    // painted in the order the frame lists them.
    for (const auto& piece : frame.pieces) {
        if (piece.name.rfind("callout", 0) == 0) {
            paintCallout(painter, piece, theme);
        } else if (piece.name == "note") {
            paintNote(painter, piece, theme);
        }
    }
    painter.restore();
}

// Makes sure a notch widget of the right size exists, then draws it through the picture cache.
// Width, height and radius are compared exactly, so a frame that changes one of them, however
// slightly, costs a new widget and a new picture.
void ZodizIntroScene::paintNotch(QPainter& painter, const HubIntroPiece& piece) {
    const double radius = piece.value("radius");
    if (notch_ == nullptr || notch_->zodizWidth() != piece.width || notch_->zodizHeight() != piece.height ||
        notch_->radius() != radius) {
        // Deleting null does nothing, which covers the first call. A deleted child also takes
        // itself off the host's list, so the host will not delete it again.
        delete notch_;
        auto& themes = TavrinThemeResolver::hasShared() ? TavrinThemeResolver::shared().zodizThemePublisher()
                                                        : fallbackZodizTheme_;
        notch_ = new TavrinIntroZodiz(themes, piece.width, piece.height, radius, nullptr, host_.get());
        notch_->hide();
        // The stored picture shows the old widget, so it is dropped together with it.
        notchPicture_.clear();
    }
    // The shape and its shadow stand still while the content moves: painted
    // once per size and notch look, then copied.
    const TavrinTheme& look = notch_->zodizTheme();
    // The picture spans the stage's width and reaches 20 points below the notch, rounded up: a
    // height of 180.5 gives 201 rows. The widget itself is resized to the notch's rounded height.
    const QSize size(static_cast<int>(HubIntroStage::kWidth), static_cast<int>(std::ceil(piece.height + 20)));
    notch_->resize(size.width(), static_cast<int>(std::lround(piece.height)));
    // The key has to hold whatever changes the picture. If the notch starts to draw with another
    // colour or measure, add it here, or the old picture will go on being copied.
    CachedPicture::Key key;
    key.add(piece.width)
        .add(piece.height)
        .add(radius)
        .add(colour(look.surfaceZodiz()))
        .add(look.isLight() ? 1 : 0);
    // An empty clip region is what a painter without a clip reports, so it is read as the whole
    // picture being exposed.
    const QRegion exposed =
        painter.clipRegion().isEmpty() ? QRegion(QRect(QPoint(0, 0), size)) : painter.clipRegion();
    // The empty render flags leave out both the widget's background and its child widgets, so what
    // lands in the picture is just what the notch paints itself.
    notchPicture_.draw(
        painter, exposed, QPointF(0, 0), size, painter.device()->devicePixelRatioF(), key,
        [this](QPainter& picture) { notch_->render(&picture, {}, {}, QWidget::RenderFlags()); });
}

// The map's operator[] adds a null entry for a new slot, so null here means the block has not been
// made yet. The host owns the block, and it is reused on later frames.
PlainTextBlock& ZodizIntroScene::textBlock(const QString& slot) {
    auto& block = texts_[slot];
    if (block == nullptr) {
        block = new PlainTextBlock(QString(), TavrinTextStyle::body, TavrinRGB(), host_.get());
        block->hide();
    }
    return *block;
}

// Rounds the width as paintText does, down to whole points and at least 1. With the same slot,
// text, style, width and line limit, the height returned here is the height paintText will take.
double ZodizIntroScene::measure(const QString& slot, const QString& value, const TavrinTextStyle& style,
                                double width, int lines) {
    auto& block = textBlock(slot);
    block.setText(value);
    block.setTextStyle(style);
    block.setLineLimit(lines > 0 ? std::optional<int>(lines) : std::nullopt);
    return block.heightForWidth(std::max(1, static_cast<int>(std::floor(width))));
}

// Sets the block up from scratch on each call, since the slot may still hold the previous frame's
// text or colour.
double ZodizIntroScene::paintText(QPainter& painter, const QString& slot, const QString& value,
                                  const TavrinTextStyle& style, const TavrinRGB& color, QPointF topLeft,
                                  double width, int lines, Qt::Alignment alignment) {
    PlainTextBlock* block = &textBlock(slot);
    block->setText(value);
    block->setTextStyle(style);
    block->setColor(color);
    block->setLineLimit(lines > 0 ? std::optional<int>(lines) : std::nullopt);
    block->setAlignment(alignment);
    const int w = std::max(1, static_cast<int>(std::floor(width)));
    const int h = block->heightForWidth(w);
    // render draws the widget at its current size, so the resize must come first or the text would
    // be cut to the size of the last use.
    block->resize(w, h);
    // DrawChildren without DrawWindowBackground keeps what is already painted behind the text
    // visible. The position is rounded to whole points.
    block->render(&painter, topLeft.toPoint(), {}, QWidget::DrawChildren);
    return h;
}

// Lays the player out downwards from fixed heights: cover at 30 to 86, bar at 98, times at 106,
// transport at 131. The sides follow the piece, 18 points in from each edge.
void ZodizIntroScene::paintPlayer(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme) {
    const double left = piece.x + 18;
    const double width = piece.width - 36;
    const double top = 30;
    // The cover: the accent's gradient with a note on it.
    const QRectF cover(left, top, 56, 56);
    QLinearGradient wash(cover.topLeft(), cover.bottomRight());
    wash.setColorAt(0, colour(theme.accent()));
    wash.setColorAt(1, colour(theme.accentEnd()));
    painter.fillPath(ControlPainting::roundedShape(cover, 10), wash);
    symbolAt(painter, cover.center(), 20, "music.note", theme.onAccent());

    const double textLeft = cover.right() + 14;
    const double textWidth = left + width - textLeft;
    // Title line, gap and artist line, 36 points in all. Centred beside the 56-point cover they
    // start at 30 + 10 = 40, which puts the artist at 61.
    constexpr double kTitles = 17 + 4 + 15;
    const double titleTop = top + (56 - kTitles) / 2;
    paintText(painter, QStringLiteral("song"), localized(piece.text("songKey")), TavrinTextStyle::bodyStrong,
              theme.textPrimary(), {textLeft, titleTop}, textWidth);
    paintText(painter, QStringLiteral("artist"), localized(piece.text("artistKey")), TavrinTextStyle::callout,
              theme.textSecondary(), {textLeft, titleTop + 17 + 4}, textWidth);

    // The progress bar is the design system's own, in the notch's theme.
    ViewEnvironment::setTheme(progress_, theme, TavrinAccentRole::brand);
    progress_->setOverrideColor(colour(theme.accent()));
    progress_->setValue(piece.value("progress"));
    const double barTop = cover.bottom() + 12;
    progress_->resize(static_cast<int>(width), 4);
    progress_->render(&painter, QPoint(static_cast<int>(left), static_cast<int>(barTop)), {},
                      QWidget::DrawChildren);

    const TavrinTextStyle times{10.5, TavrinFontWeight::medium, TavrinFontDesign::standard, true};
    const double timesTop = barTop + 4 + 4;
    paintText(painter, QStringLiteral("elapsed"), text(piece.text("elapsedText")), times,
              theme.textTertiary(), {left, timesTop}, width / 2);
    paintText(painter, QStringLiteral("length"), text(piece.text("lengthText")), times, theme.textTertiary(),
              {left + width / 2, timesTop}, width / 2, 1, Qt::AlignRight);

    // Transport: three 16-point symbols, 30 apart, centred.
    const double transportTop = barTop + 21 + 12;
    // The row is 3 * 16 + 2 * 30 = 108 wide, and a symbol plus its gap gives the step of 46. In a
    // notch 360 wide at x 0, left is 18 and width 324, so the symbols start at 126, 172 and 218
    // and the row ends at 234, 108 from either side of the content.
    const double rowLeft = left + (width - (3 * 16 + 2 * 30)) / 2;
    const char* transport[] = {"backward.fill", "pause.fill", "forward.fill"};
    for (int index = 0; index < 3; ++index) {
        symbol(painter, QRectF(rowLeft + index * 46, transportTop, 16, 16), transport[index],
               theme.textPrimary());
    }
}

// Tabs and actions are found by numbered names, and a missing number is skipped without shifting
// the others, as their positions come from the pieces.
void ZodizIntroScene::paintPages(QPainter& painter, const HubIntroFrame& frame, const TavrinTheme& theme) {
    for (int index = 0; index < ZodizIntroLayout::kPageCount; ++index) {
        const auto* tab = frame.piece("tab" + std::to_string(index));
        if (tab == nullptr) {
            continue;
        }
        const bool current = tab->value("current") != 0;
        const QRectF at = rectOf(*tab);
        // Half the height as radius makes the current tab's background a pill; the other tabs get
        // no background and a fainter symbol.
        if (current) {
            painter.fillPath(ControlPainting::roundedShape(at, at.height() / 2), colour(theme.controlOn()));
        }
        symbolAt(painter, at.center(), 12, tab->text("symbolName"),
                 current ? theme.textPrimary() : theme.textTertiary());
    }
    for (int index = 0; index < 4; ++index) {
        const auto* action = frame.piece("action" + std::to_string(index));
        if (action == nullptr) {
            continue;
        }
        const QRectF at = rectOf(*action);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour(theme.control()));
        painter.drawEllipse(at);
        symbolAt(painter, at.center(), 11, action->text("symbolName"), theme.textSecondary());
    }
    const auto* card = frame.piece("card");
    if (card == nullptr) {
        return;
    }
    const QRectF at = rectOf(*card);
    painter.fillPath(ControlPainting::roundedShape(at, 10), colour(theme.control()));
    const QRectF tile(at.x() + 12, at.center().y() - 20, 40, 40);
    painter.fillPath(ControlPainting::roundedShape(tile, 9), colour(theme.accentSoft()));
    symbolAt(painter, tile.center(), 18, card->text("symbolName"), theme.accentText());
    const double textLeft = tile.right() + 12;
    // The text starts 64 points into the card (12 + 40 + 12) and stops 12 short of its right edge,
    // so it is the card's width less 76.
    const double textWidth = at.right() - 12 - textLeft;
    const QString name = localized(card->text("nameKey"));
    const QString detail = localized(card->text("detailKey"));
    // Measure first so the column sits centred beside the tile.
    const double detailHeight =
        measure(QStringLiteral("detail"), detail, TavrinTextStyle::callout, textWidth, 2);
    // With a detail of 30 points the column is 17 + 3 + 30 = 50 high: the name starts 25 above the
    // card's centre, the detail 5 above it, and the column ends 25 below.
    const double columnTop = at.center().y() - (17 + 3 + detailHeight) / 2;
    paintText(painter, QStringLiteral("name"), name, TavrinTextStyle::bodyStrong, theme.textPrimary(),
              {textLeft, columnTop}, textWidth);
    paintText(painter, QStringLiteral("detail"), detail, TavrinTextStyle::callout, theme.textSecondary(),
              {textLeft, columnTop + 17 + 3}, textWidth, 2);
}

void ZodizIntroScene::paintPeek(QPainter& painter, const HubIntroFrame& frame, const TavrinTheme& theme) {
    if (const auto* artwork = frame.piece("artwork")) {
        const QRectF at = rectOf(*artwork);
        QLinearGradient wash(at.topLeft(), at.bottomRight());
        wash.setColorAt(0, colour(theme.accentVivid));
        wash.setColorAt(1, colour(theme.accentVividEnd));
        painter.fillPath(ControlPainting::roundedShape(at, 5), wash);
    }
    // Bars the frame lacks stay at height 0. The equaliser is one widget placed by bar0, so
    // without that piece none of the bars are drawn, whatever the others say.
    std::array<double, WaveformBarsLayout::kBarCount> heights{};
    const HubIntroPiece* first = frame.piece("bar0");
    for (int bar = 0; bar < WaveformBarsLayout::kBarCount; ++bar) {
        if (const auto* piece = frame.piece("bar" + std::to_string(bar))) {
            heights[static_cast<std::size_t>(bar)] = piece->height;
        }
    }
    if (first != nullptr) {
        equaliser_->setState(false, colour(theme.accent()));
        equaliser_->setStillHeights(heights);
        // Centres the equaliser's fixed frame on the middle of bar0. The middle is used because
        // the bar's top edge moves as its height changes.
        const double top = first->y + first->height / 2 - WaveformBarsLayout::kCompactFrameHeight / 2;
        equaliser_->render(&painter, QPointF(first->x, top).toPoint(), {}, QWidget::DrawChildren);
    }
    if (const auto* ring = frame.piece("ring")) {
        // Half of the 2.5-point pen falls outside the line it follows, so the circle is drawn 1.25
        // inside the piece to keep the stroke within it.
        const QRectF at = rectOf(*ring).adjusted(1.25, 1.25, -1.25, -1.25);
        QPen track(colour(theme.hairline()), 2.5, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(track);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at);
        QPen arc(colour(theme.accent()), 2.5, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(arc);
        // Held to one full turn. drawArc counts in sixteenths of a degree from three o'clock, with
        // positive angles running anticlockwise, hence the start at 90 * 16 and the minus sign:
        // 0.25 gives a span of -1440, which ends at three o'clock.
        const double fraction = std::clamp(ring->value("fraction"), 0.0, 1.0);
        // From twelve o'clock, clockwise.
        painter.drawArc(at, 90 * 16, -static_cast<int>(std::lround(fraction * 360 * 16)));
    }
}

void ZodizIntroScene::paintCallout(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme) {
    const QString words = localized(piece.text("key"));
    // One widget serves all call-outs, so its text must be set before its size is asked for and
    // before the picture is painted from it.
    callout_->setText(words);
    const QSize size = callout_->sizeHint();
    const QPointF origin = HubIntroFilmPainting::calloutOrigin(piece, size);
    // A size hint of 100 by 40 gives a picture of 124 by 64. It is placed 12 left of and above the
    // origin and the call-out is drawn 12 into it, so the bubble lands on the origin and its
    // shadow is not cut.
    const QSize picture(size.width() + static_cast<int>(2 * kCalloutMargin),
                        size.height() + static_cast<int>(2 * kCalloutMargin));
    CachedPicture::Key key;
    key.add(words).add(colour(theme.accent())).add(colour(theme.onAccent())).add(theme.isLight() ? 1 : 0);
    const QPointF topLeft = origin - QPointF(kCalloutMargin, kCalloutMargin);
    const QRegion exposed(QRect(topLeft.toPoint(), picture));
    // Pictures are kept by piece name, so two call-outs in one frame do not push each other out.
    // The callback holds the theme by reference and must run before this method returns.
    calloutPictures_[text(piece.name)].draw(
        painter, exposed, topLeft, picture, painter.device()->devicePixelRatioF(), key,
        [this, &theme](QPainter& into) {
            callout_->drawAt(into, QPointF(kCalloutMargin, kCalloutMargin), theme);
        });
}

// The card's height comes from the text, not from the piece: the text is measured first because
// the card has to be painted underneath it. For a piece 300 wide the text gets 272, and 45 points
// of text make a card 73 high.
void ZodizIntroScene::paintNote(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme) {
    const QString words = localized(piece.text("key"));
    const double textHeight =
        measure(QStringLiteral("note"), words, TavrinTextStyle::callout, piece.width - 28, 0);
    const QRectF card(piece.x, piece.y, piece.width, textHeight + 28);
    painter.fillPath(ControlPainting::roundedShape(card, 12), colour(theme.windowCard()));
    painter.setPen(QPen(colour(theme.hairline()), 1));
    painter.setBrush(Qt::NoBrush);
    // Moving the 1-point outline in by half a point keeps it inside the card, and the radius
    // shrinks by the same half to stay parallel to the edge.
    painter.drawPath(ControlPainting::roundedShape(card.adjusted(0.5, 0.5, -0.5, -0.5), 11.5));
    paintText(painter, QStringLiteral("note"), words, TavrinTextStyle::callout, theme.textSecondary(),
              {piece.x + 14, piece.y + 14}, piece.width - 28, 0, Qt::AlignHCenter);
}
