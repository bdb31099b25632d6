/*
 * Checks the layout, wrapping, text scaling and theme colours of the card header, and the drawing
 * of its icon tile. No layout manages the headers, so a test that measures positions first asks
 * for the height at a chosen width and then resizes to it. Scale and theme go through the host and
 * must reach labels that already exist.
 */
#include "ButtonViewTestSupport.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"

#include <QLabel>

namespace {

using namespace tavrin::testing;

class TavrinCardHeaderViewTests : public ButtonViewTest {
protected:
    // Long enough to need several lines at the widths of 320 and 240 used below.
    const QString longSubtitle = QStringLiteral("Se guardan los textos y las imágenes que copias durante los "
                                                "días elegidos, salvo los de las aplicaciones "
                                                "excluidas y los marcados como secretos.");
};

TEST_F(TavrinCardHeaderViewTests, WithoutTrailingContentTheTextStartsAfterTheTile) {
    TavrinCardHeader header(QStringLiteral("doc.on.clipboard"), QStringLiteral("Historial"),
                            QStringLiteral("Textos e imágenes"), nullptr, &host);
    host.show();
    header.resize(360, header.heightForWidth(360));
    // The tile keeps its 30 by 30 size at the left edge, and half of the remaining height goes
    // above it.
    EXPECT_EQ(header.tile()->geometry(), QRect(0, (header.height() - 30) / 2, 30, 30));
    // 42 is the 30 of the tile plus a gap of 12; both lines share this left edge.
    EXPECT_EQ(header.titleLabel()->x(), 42);
    EXPECT_EQ(header.subtitleLabel()->x(), 42);
    // QRect::bottom() is the last row inside the rectangle, so the 1 moves to the first free row
    // and the 2 is the actual gap.
    EXPECT_EQ(header.subtitleLabel()->y(), header.titleLabel()->geometry().bottom() + 1 + 2);
    EXPECT_EQ(header.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(header.titleLabel()->textFormat(), Qt::PlainText);
    const QImage picture = renderWidget(header);
    saveViewImage(picture, QStringLiteral("TavrinCardHeader"), QStringLiteral("plain"));
    // The tile's border and fill are drawn; nothing is drawn behind the row.
    EXPECT_GT(colorAt(picture, {15, header.height() / 2 - 14}).alpha(), 0);
    // A pixel near the top right corner, far from tile and text, shows that the row leaves its
    // background transparent.
    EXPECT_EQ(colorAt(picture, {header.width() - 2, 1}).alpha(), 0);
}

TEST_F(TavrinCardHeaderViewTests, ALongSubtitleWrapsAndTheTileAndTrailingStayCentred) {
    // Created without a parent and handed to the header; the test does not delete it, and its
    // geometry is later read in the header's coordinates.
    auto* button = new TavrinSecondaryButton(QStringLiteral("Vaciar"), {});
    TavrinCardHeader header(QStringLiteral("trash"), QStringLiteral("Limpieza"), longSubtitle, button, &host);
    // A throwaway header with a short subtitle gives the one-line height at the same width and
    // under the same host, so the wrapped height has a fair base to compare with.
    const int oneLine = TavrinCardHeader(QStringLiteral("trash"), QStringLiteral("Limpieza"),
                                         QStringLiteral("Corto"), nullptr, &host)
                            .heightForWidth(320);
    const int height = header.heightForWidth(320);
    EXPECT_GT(height, oneLine + 10);
    host.show();
    header.resize(320, height);
    const QRect subtitle = header.subtitleLabel()->geometry();
    // Never cut short: the label is as high as its wrapped text.
    EXPECT_GE(subtitle.height(), header.subtitleLabel()->heightForWidth(subtitle.width()));
    // Integer rectangles round their centre, so one pixel of slack is allowed.
    EXPECT_NEAR(header.tile()->geometry().center().y(), height / 2.0, 1);
    EXPECT_NEAR(button->geometry().center().y(), height / 2.0, 1);
    // The right edge of a 320-wide header is pixel 319, so the button sits flush with it.
    EXPECT_EQ(button->geometry().right(), 319);
    // Gap, spacer and gap keep the button off the text.
    EXPECT_GE(button->x() - (subtitle.x() + subtitle.width()), 8);
    const QImage picture = renderWidget(header);
    saveViewImage(picture, QStringLiteral("TavrinCardHeader"), QStringLiteral("trailing-wrapped"));
}

TEST_F(TavrinCardHeaderViewTests, TextScaleGrowsBothLinesButNotTheTile) {
    TavrinCardHeader header(QStringLiteral("gearshape"), QStringLiteral("General"),
                            QStringLiteral("Arranque"), nullptr, &host);
    // Both sizes are read before the scale changes, since the same labels are measured again
    // afterwards.
    const double titleSize = header.titleLabel()->font().pointSizeF();
    const double subtitleSize = header.subtitleLabel()->font().pointSizeF();
    ViewEnvironment::setTextScale(&host, 1.2);
    EXPECT_GT(header.titleLabel()->font().pointSizeF(), titleSize);
    EXPECT_GT(header.subtitleLabel()->font().pointSizeF(), subtitleSize);
    EXPECT_EQ(header.tile()->size(), QSize(30, 30));
}

TEST_F(TavrinCardHeaderViewTests, ThemeChangesRecolourTheTexts) {
    TavrinCardHeader header(QStringLiteral("paintpalette"), QStringLiteral("Aspecto"),
                            QStringLiteral("Tema y acento"), nullptr, &host);
    // The labels carry their colour in the palette, so a theme change has to write it anew;
    // reading the palette checks that without rendering text.
    const auto textColour = [](const QLabel* label) { return label->palette().color(QPalette::WindowText); };
    EXPECT_EQ(textColour(header.titleLabel()), toQColor(TavrinTheme::dark().textPrimary()));
    ViewEnvironment::setTheme(&host, TavrinTheme::light());
    EXPECT_EQ(textColour(header.titleLabel()), toQColor(TavrinTheme::light().textPrimary()));
    EXPECT_EQ(textColour(header.subtitleLabel()), toQColor(TavrinTheme::light().textSecondary()));
    header.resize(320, header.heightForWidth(320));
    saveViewImage(renderWidget(header), QStringLiteral("TavrinCardHeader"), QStringLiteral("plain"),
                  QStringLiteral("light"));
}

TEST_F(TavrinCardHeaderViewTests, TheIconTileDrawsItsLookAtItsFixedSize) {
    const TavrinTheme theme = opaqueTheme();
    ViewEnvironment::setTheme(&host, theme);
    TavrinIconTile tile(QStringLiteral("sparkles"), 30, false, &host);
    EXPECT_EQ(tile.size(), QSize(30, 30));
    const QImage plain = renderWidget(tile);
    saveViewImage(plain, QStringLiteral("TavrinIconTile"), QStringLiteral("plain"));
    // Row 3 lies inside the tile above the glyph and shows plain fill. Row 0 is the border, which
    // gets a wider tolerance because it may blend with its surroundings.
    EXPECT_TRUE(near(colorAt(plain, {15, 3}), theme.control()));
    EXPECT_TRUE(near(colorAt(plain, {15, 0}), theme.hairline(), 40));
    // No time is advanced before the next render, so the selected fill must be there at once.
    tile.setSelected(true);
    const QImage selected = renderWidget(tile);
    saveViewImage(selected, QStringLiteral("TavrinIconTile"), QStringLiteral("selected"));
    EXPECT_TRUE(near(colorAt(selected, {15, 3}), theme.accentSoft(), 4));
}

} // namespace

namespace {

// An unnamed namespace reopened in the same source file is the same namespace, so the fixture
// above is still visible here.
TEST_F(TavrinCardHeaderViewTests, ANewSubtitleShowsAsWrittenAndTakesTheHeightItNeeds) {
    TavrinCardHeader header(QStringLiteral("doc.on.clipboard"), QStringLiteral("Historial"),
                            QStringLiteral("Corto"), nullptr, &host);
    host.show();
    const int shortHeight = header.heightForWidth(240);
    // The tags must survive as ordinary characters, both in the stored subtitle and in the label,
    // which stays in plain text format.
    header.setSubtitle(QStringLiteral("<b>") + longSubtitle + QStringLiteral("</b>"));
    EXPECT_EQ(header.subtitle(), QStringLiteral("<b>") + longSubtitle + QStringLiteral("</b>"));
    EXPECT_EQ(header.subtitleLabel()->textFormat(), Qt::PlainText);
    // Asked at the same 240 width as before, so a header that kept its old height after the change
    // would fail.
    EXPECT_GT(header.heightForWidth(240), shortHeight);
}

} // namespace
