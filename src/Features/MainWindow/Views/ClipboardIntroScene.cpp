/*
 * Turns the frame that ClipboardIntroLayout computes for a step and tick into painting. The frame
 * is a flat list of named pieces, and paint walks it once in order, drawing each note, key pair,
 * window and call-out through its own entry of pictures_, and arrows straight to the painter. A
 * window takes the pieces that follow it as its content, and the helpers above turn those into
 * real clipboard page widgets. The order of pieces therefore decides both what lies on top and
 * what belongs to the window.
 */
#include "Features/MainWindow/Views/ClipboardIntroScene.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/ViewModels/ClipboardGroup.h"
#include "Features/Clipboard/Views/ClipboardPagePieces.h"
#include "Features/Clipboard/Views/ClipboardTextRow.h"
#include "Features/MainWindow/Models/ClipboardIntroLayout.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinIntroStageStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroKey.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// These names must match the branches in page(). A name listed here without a branch there is
// taken into the window's group and shows nothing; a branch there for a name missing here is never
// reached.
bool isInsideWindow(const HubIntroPiece& piece) {
    return piece.name == "header" || piece.name == "row" || piece.name == "search" || piece.name == "chip";
}

QWidget* searchBox(const HubIntroPiece& search, const TavrinTheme& theme) {
    auto* field = new QWidget;
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    auto* typed = new PlainTextBlock(qs(search.text("typed")), TavrinTextStyle::body, theme.textPrimary());
    typed->setLineLimit(1);
    row->addWidget(typed, 0, Qt::AlignVCenter);
    // A bar 2 wide and 15 high right behind the typed text stands for the caret. release() gives
    // up the unique_ptr, and the layout then makes the bar a child of field, which deletes it.
    row->addWidget(HubIntroPicture::block(theme.accentText(), QSize(2, 15)).release(), 0, Qt::AlignVCenter);
    row->addStretch(1);
    return new ClipboardSearchBox(true, false, {}, field);
}

QWidget* chip(const HubIntroPiece& piece) {
    // An option that fromRaw doesn't know falls back to the chip for all entries, so a chip is
    // still built.
    const auto option = ClipboardFilters::fromRaw(piece.text("option")).value_or(ClipboardFilter::all);
    // Piece values are numbers, so the count loses any fraction and "on" is true for everything
    // but 0.
    return new ClipboardFilterChip(option, static_cast<int>(piece.value("count")), piece.value("on") != 0,
                                   [] {});
}

QWidget* header(const HubIntroPiece& piece) {
    ClipboardGroup group;
    // An unknown kind gets the heading for today.
    group.kind = ClipboardGroupKinds::fromRaw(piece.text("kind")).value_or(ClipboardGroup::Kind::today);
    return new ClipboardGroupHeader(group);
}

QWidget* row(const HubIntroPiece& piece) {
    // The entry is made against the app clock's present time at each build. The empty callbacks
    // fill the row's action slots, as the row is only a picture here.
    return new ClipboardTextRow(
        ClipboardIntroLayout::entryOf(piece, ViewTiming::clock().now()), piece.value("selected") != 0, [] {},
        [] {}, [] {}, [] {});
}

// The clipboard page as the window shows it: the search box and the chips
// when the step searches, then the list card with its headings and rows.
// Later: rows that move (a new copy on top, the colour changing groups)
// glide there on a spring; for now each tick's list is drawn in place.
std::unique_ptr<QWidget> page(const std::vector<HubIntroPiece>& pieces, const TavrinTheme& theme) {
    auto root = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(root.get());
    // The first piece has to be the window itself, as it carries the padding. paint() puts it at
    // the front of the group, so the list is never empty here.
    const int padding = static_cast<int>(pieces.front().value("padding"));
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(12);

    // The chips' layout has no parent yet. The search box joins the column inside the loop, the
    // chips and the card only after it, so they stand in that order wherever the chips and rows
    // come in the list.
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    for (const auto& piece : pieces) {
        if (piece.name == "search") {
            column->addWidget(searchBox(piece, theme));
        } else if (piece.name == "chip") {
            chips->addWidget(chip(piece));
        } else if (piece.name == "header") {
            rows->addWidget(header(piece));
        } else if (piece.name == "row") {
            rows->addWidget(row(piece));
        }
    }
    // The stretch takes the height left over and keeps a short list at the top of the card.
    rows->addStretch(1);
    if (chips->count() > 0) {
        chips->addStretch(1);
        column->addLayout(chips);
    } else {
        // No column took the layout over, so nothing else would delete it.
        delete chips;
    }
    column->addWidget(new TavrinPageCard(6, list), 1);
    return root;
}

// The note window's text: its heading, the selected line on a selection's
// tint, and two lines standing for the rest of the note.
void paintNote(QPainter& painter, const QRectF& area, const HubIntroPiece& note, const TavrinTheme& theme) {
    // Font, pen and render hint change below; restore() at the end gives the caller its painter
    // back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    double y = area.top() + 14;
    const double x = area.left() + 14;
    const double width = area.width() - 28;

    const QFont heading = TavrinFont::font(TavrinTextStyle::bodyStrong);
    painter.setFont(heading);
    painter.setPen(toQColor(theme.textPrimary()));
    const QFontMetricsF headingMetrics(heading);
    // The heading is a key looked up through loc(), while the selected line is drawn as the piece
    // holds it.
    painter.drawText(QRectF(x, y, width, headingMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     qs(loc(note.text("heading"))));
    y += headingMetrics.height() + 9;

    const QFont line = TavrinFont::font(TavrinTextStyle::callout);
    const QFontMetricsF lineMetrics(line);
    // Cutting at width - 6 leaves room for 3 of tint on both sides. With an area 200 wide, width
    // is 172, the text ends by 166 and the tint by 172, so it stays inside the margins.
    const QString selection = lineMetrics.elidedText(qs(note.text("selection")), Qt::ElideRight, width - 6);
    const QRectF tint(x, y, lineMetrics.horizontalAdvance(selection) + 6, lineMetrics.height());
    QColor soft = toQColor(theme.accent());
    soft.setAlphaF(theme.brandColors.accentSoftAlpha);
    QPainterPath tintPath;
    tintPath.addRoundedRect(tint, 3, 3);
    painter.fillPath(tintPath, soft);
    painter.setFont(line);
    painter.drawText(tint.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, selection);
    y += tint.height() + 9;

    // Each bar is 7 high with half of that as its radius, and 9 follows it, so the second starts
    // 16 below the first. In a width of 172 the first shrinks from 200 to 172 and the second keeps
    // its 150.
    for (const double lineWidth : {200.0, 150.0}) {
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(x, y, std::min(lineWidth, width), 7), 3.5, 3.5);
        painter.fillPath(capsule, toQColor(theme.track()));
        y += 7 + 9;
    }
    painter.restore();
}

} // namespace

ClipboardIntroScene::ClipboardIntroScene() = default;

ClipboardIntroScene::~ClipboardIntroScene() = default;

HubIntroFrame ClipboardIntroScene::frame(int step, int tick, const HubIntroContext& context) const {
    return ClipboardIntroLayout::frame(step, tick, context);
}

// Sums the builds over all entries, so a test can compare the total before and after a paint
// without knowing which picture changed.
int ClipboardIntroScene::pictureBuilds() const {
    int builds = 0;
    for (const auto& picture : pictures_) {
        builds += picture.buildCount();
    }
    return builds;
}

// The entries of pictures_ are fixed by kind: 0 the note, 1 the window, 2 the keys, 3 the
// call-out. Two pieces of one kind in a frame would share an entry. Pieces with an unknown name,
// or inside pieces with no window before them, are passed over.
void ClipboardIntroScene::paint(QPainter& painter, const HubIntroFrame& frame, int /*step*/,
                                const TavrinTheme& theme) {
    const auto& pieces = frame.pieces;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto& piece = pieces[i];
        if (piece.name == "note") {
            pictures_[0].draw(painter, HubIntroPicture::shadowed(piece), {piece}, theme,
                              [&piece, &theme](QPainter& p) {
                                  HubIntroPicture::drawWindow(p, piece, nullptr, theme);
                                  // The text starts below the title bar and its divider, and is
                                  // laid out in the window's logical size, not in the piece's
                                  // width and height.
                                  const double bar = TavrinIntroStageStyle::titleBarHeight +
                                                     TavrinIntroStageStyle::dividerHeight;
                                  paintNote(p,
                                            QRectF(piece.x, piece.y + bar, piece.value("logicalWidth"),
                                                   piece.value("logicalHeight")),
                                            piece, theme);
                              });
        } else if (piece.name == "keys") {
            const TavrinIntroKey first(qs(piece.text("first")));
            const TavrinIntroKey second(qs(piece.text("second")));
            const QSizeF one = first.sizeHint();
            const QSizeF two = second.sizeHint();
            // The piece's own size isn't used for the keys: a copy gets the size measured from
            // both labels. Keys of 20 by 22 and 40 by 26 give 64 by 26, with the first moved down
            // by 2 to sit centred.
            auto area = piece;
            area.width = one.width() + 4 + two.width();
            area.height = std::max(one.height(), two.height());
            pictures_[2].draw(painter, HubIntroPicture::shadowed(area), {piece}, theme, [&](QPainter& p) {
                first.drawAt(p, QPointF(piece.x, piece.y + (area.height - one.height()) / 2), theme);
                second.drawAt(
                    p, QPointF(piece.x + one.width() + 4, piece.y + (area.height - two.height()) / 2), theme);
            });
        } else if (piece.name == "arrow") {
            SymbolImage::paint(painter, QRectF(piece.x, piece.y, piece.width, piece.height),
                               piece.text("symbolName"), toQColor(theme.accentText()));
        } else if (piece.name == "window") {
            std::vector<HubIntroPiece> group{piece};
            // Takes the unbroken run of inside pieces and moves i along with it. For window,
            // search, chip, row, callout, i ends on the row and the outer loop goes on with the
            // callout.
            while (i + 1 < pieces.size() && isInsideWindow(pieces[i + 1])) {
                group.push_back(pieces[++i]);
            }
            pictures_[1].draw(painter, HubIntroPicture::shadowed(piece), group, theme,
                              [&group, &theme](QPainter& p) {
                                  // The page's widgets are built inside the callback, so a paint
                                  // that doesn't run it creates none.
                                  HubIntroPicture::drawWindow(p, group.front(), page(group, theme), theme);
                              });
        } else if (piece.name == "callout") {
            pictures_[3].draw(
                painter, HubIntroPicture::shadowed(piece), {piece}, theme,
                [&piece, &theme](QPainter& p) { HubIntroPicture::drawCallout(p, piece, theme); });
        }
    }
}
