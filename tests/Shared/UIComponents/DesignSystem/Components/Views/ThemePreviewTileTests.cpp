/*
 * Checks a selectable theme tile: a miniature of fixed height with a notch painted for the tile's
 * kind, and a caption line or more below it. The fixture's make() creates tiles under a shared
 * host, whose theme they take, and sizes them by heightForWidth(). Tests then sample pixels at
 * fixed points of a 200 wide tile, or ask the tile for the text lines it shows. Activation only
 * bumps the fixture's counter, while selection changes through the constructor or setSelected().
 */
#include "SurfaceViewTestSupport.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ThemePreviewTile.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAccessible>

namespace {

using namespace tavrin::testing;
using namespace surfaceviewtest;
using controltest::black;
using controltest::onGround;
using controltest::renderOn;

class ThemePreviewTileTests : public ButtonViewTest {
protected:
    // Members are initialised before the constructor body runs, so the host receives the finished
    // theme. Tests that replace the host's theme later affect existing tiles too.
    ThemePreviewTileTests() { ViewEnvironment::setTheme(&host, theme); }

    ThemePreviewTile* make(const QString& kind, bool isSelected,
                           const QString& title = QStringLiteral("Oscuro"),
                           const QString& descriptor = QStringLiteral("Siempre"), int width = 200) {
        // The host is passed as the Qt parent and so owns the tile; tests never delete one. The
        // action captures the fixture, which must outlive every click.
        auto* tile = new ThemePreviewTile(
            kind, title, descriptor, isSelected, [this] { ++runs; }, &host);
        // No layout is involved, so the size is set by hand. The height has to be asked for at
        // this width because a title that wraps makes the tile taller.
        tile->resize(width, tile->heightForWidth(width));
        return tile;
    }
    // The miniature inside the border and clear of its rounded corners.
    static QImage preview(const QImage& tile) { return tile.copy(10, 2, tile.width() - 20, 74); }

    TavrinTheme theme = surfaceTheme(TavrinTheme::light());
    int runs = 0;
};

TEST_F(ThemePreviewTileTests, ThePreviewIs78HighAndTheCaptionSitsBelowIt) {
    ThemePreviewTile* tile = make(QStringLiteral("dark"), false);
    EXPECT_EQ(tile->previewRect(), QRectF(0, 0, 200, 78));
    // One line of body text, rounded up to whole pixels.
    const double caption = std::ceil(QFontMetricsF(TavrinFont::font(TavrinTextStyle::body)).height());
    EXPECT_EQ(tile->height(), static_cast<int>(std::ceil(78 + 8 + caption)));
    // A tile 320 wide keeps the 78 high preview, so the miniature widens without scaling up.
    ThemePreviewTile* wide =
        make(QStringLiteral("dark"), false, QStringLiteral("Oscuro"), QStringLiteral("Siempre"), 320);
    EXPECT_EQ(wide->previewRect().height(), 78);
    EXPECT_EQ(wide->height(), tile->height());
}

TEST_F(ThemePreviewTileTests, EachKindPaintsItsNotchWhateverTheTheme) {
    struct Case {
        const char* kind;
        QColor body;
    };
    // The host's theme stays light for both rows, so the black body can only come from the tile's
    // kind.
    const Case cases[] = {{"dark", QColor(0, 0, 0)}, {"light", QColor(255, 255, 255)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ThemePreviewTile* tile = make(QString::fromLatin1(c.kind), false);
        const QImage image = renderOn(*tile, black);
        saveViewImage(image, QStringLiteral("ThemePreviewTile"), QString::fromLatin1(c.kind));
        EXPECT_TRUE(controltest::colourAt(image, {160, 20}, c.body, 2));
    }

    // Liquid is the one translucent body: the wallpaper shows through it.
    ThemePreviewTile* liquid = make(QStringLiteral("liquid"), false);
    const QImage liquidImage = renderOn(*liquid, black);
    saveViewImage(liquidImage, QStringLiteral("ThemePreviewTile"), QStringLiteral("liquid"));
    // The body must be clearly away from pure black, which is both the ground it is rendered on
    // and the dark notch's colour.
    const QColor body = colorAt(liquidImage, {160, 20});
    EXPECT_GT(controltest::colourDistance(body, QColor(22, 20, 30)), 30);
    EXPECT_GT(controltest::colourDistance(body, QColor(0, 0, 0)), 30);

    // Unknown and capitalised kinds paint the dark notch; the miniature
    // does not follow the theme.
    const QImage dark = preview(renderOn(*make(QStringLiteral("dark"), false), black));
    // Kinds are matched with their exact case: "Light" is not "light" and falls back to dark.
    EXPECT_EQ(differingPixels(preview(renderOn(*make(QStringLiteral("Light"), false), black)), dark), 0);
    EXPECT_EQ(differingPixels(preview(renderOn(*make(QStringLiteral("sepia"), false), black)), dark), 0);
    ViewEnvironment::setTheme(&host, TavrinTheme::dark());
    EXPECT_EQ(differingPixels(preview(renderOn(*make(QStringLiteral("dark"), false), black)), dark), 0);
}

TEST_F(ThemePreviewTileTests, TheSystemNotchChangesAtItsCentre) {
    ThemePreviewTile* tile = make(QStringLiteral("system"), true, QStringLiteral("Sistema"),
                                  QStringLiteral("Sigue al escritorio"));
    const QImage image = renderOn(*tile, black);
    saveViewImage(image, QStringLiteral("ThemePreviewTile"), QStringLiteral("system-selected"));
    // The body: black left of the seam, white right of it.
    EXPECT_TRUE(controltest::colourAt(image, {97, 44}, QColor(0, 0, 0), 2));
    EXPECT_TRUE(controltest::colourAt(image, {103, 44}, QColor(255, 255, 255), 2));
    EXPECT_TRUE(controltest::colourAt(image, {160, 20}, QColor(255, 255, 255), 2));
    // The title bar crosses the seam and changes ink there: light on the
    // dark half, dark on the light half.
    const QColor left = colorAt(image, {96, 11});
    const QColor right = colorAt(image, {104, 11});
    EXPECT_GT(left.lightness(), 170);
    EXPECT_LT(right.lightness(), 90);
}

TEST_F(ThemePreviewTileTests, SelectedTilesHaveTheAccentBorderAndTheBadge) {
    ThemePreviewTile* selected = make(QStringLiteral("light"), true, QStringLiteral("Claro"));
    const QImage on = renderOn(*selected, black);
    saveViewImage(on, QStringLiteral("ThemePreviewTile"), QStringLiteral("light-selected"));
    EXPECT_TRUE(controltest::colourAt(on, {100, 0}, toQColor(theme.accent()), 12));
    // Rows 0 and 1 are both accent, so the selected border is at least two pixels thick. The
    // unselected one below has already ended by row 1.
    EXPECT_TRUE(controltest::colourAt(on, {100, 1}, toQColor(theme.accent()), 12));
    // The badge's circle, 18 wide, 6 in from the top and trailing edges.
    EXPECT_TRUE(controltest::colourAt(on, {200 - 6 - 16, 6 + 9}, toQColor(theme.accent()), 12));
    // Its check mark is drawn in the ink on the accent.
    EXPECT_NE(inkRightEdge(on, {200 - 6 - 13, 6 + 5, 8, 8}, toQColor(theme.accent()), 60), -1);

    ThemePreviewTile* plain = make(QStringLiteral("light"), false, QStringLiteral("Claro"));
    const QImage off = renderOn(*plain, black);
    saveViewImage(off, QStringLiteral("ThemePreviewTile"), QStringLiteral("light"));
    EXPECT_TRUE(controltest::colourAt(off, {100, 0}, toQColor(theme.neutrals.hairline), 40));
    EXPECT_FALSE(controltest::colourAt(off, {100, 1}, toQColor(theme.neutrals.hairline), 40));
    // The same 18 × 18 box the badge would fill must hold no accent at all.
    EXPECT_FALSE(showsColour(off, {200 - 24, 6, 18, 18}, toQColor(theme.accent()), 30));

    // Increased contrast strengthens the hairline only; the accent stays.
    TavrinTheme contrast = theme;
    contrast.increaseContrast = true;
    // Both tiles already exist; rendering them again is enough to pick up the new theme from the
    // host.
    ViewEnvironment::setTheme(&host, contrast);
    EXPECT_TRUE(
        controltest::colourAt(renderOn(*plain, black), {100, 0}, toQColor(theme.neutrals.strongLine), 40));
    EXPECT_TRUE(controltest::colourAt(renderOn(*selected, black), {100, 0}, toQColor(theme.accent()), 12));
    // The descriptor keeps its secondary text colour under increased contrast.
    EXPECT_EQ(plain->look().descriptor, theme.neutrals.textSecondary);
}

TEST_F(ThemePreviewTileTests, AClickAnywhereRunsTheActionAndSelectionStaysTheCallers) {
    host.show();
    ThemePreviewTile* tile = make(QStringLiteral("liquid"), false, QStringLiteral("Líquido"));
    // A child added to a parent that is already visible stays hidden until it is shown itself.
    tile->show();
    controltest::clickAt(*tile, {100, 40});
    // y = 82 falls in the gap between the preview, which ends at 78, and the caption, which starts
    // at 86. The next click hits the tile's very last pixel.
    controltest::clickAt(*tile, {100, 82});
    controltest::clickAt(*tile, {199, tile->height() - 1});
    EXPECT_EQ(runs, 3);
    // Three activations leave the tile unselected: it reports the click and waits for the caller
    // to call setSelected().
    EXPECT_FALSE(tile->isSelected());
    key(*tile, Qt::Key_Space);
    EXPECT_EQ(runs, 4);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(tile);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Líquido"));
    EXPECT_FALSE(accessible->state().selected);
    tile->setSelected(true);
    // The state is read anew from the same interface, so it must follow the tile and not a copy
    // made earlier.
    EXPECT_TRUE(accessible->state().selected);
}

TEST_F(ThemePreviewTileTests, ALongDescriptorIsCutToOneLineAndALongTitleWraps) {
    ThemePreviewTile* tile = make(QStringLiteral("dark"), false, QStringLiteral("Oscuro"),
                                  QStringLiteral("Para las noches largas frente a la pantalla"), 180);
    EXPECT_EQ(tile->shownTitleLines(), QStringList{QStringLiteral("Oscuro")});
    // U+2026 is the ellipsis. When the line is too narrow the descriptor gives way and the title
    // stays whole.
    EXPECT_TRUE(tile->shownDescriptor().endsWith(QChar(0x2026)));
    saveViewImage(renderOn(*tile, black), QStringLiteral("ThemePreviewTile"),
                  QStringLiteral("long-descriptor"));

    ThemePreviewTile* wrapped =
        make(QStringLiteral("dark"), false, QStringLiteral("Oscuro profundo de medianoche"),
             QStringLiteral("Para las noches largas"), 180);
    EXPECT_GT(wrapped->shownTitleLines().size(), 1);
    // The extra title lines add height, which make() picked up through heightForWidth().
    EXPECT_GT(wrapped->height(), tile->height());
    saveViewImage(renderOn(*wrapped, black), QStringLiteral("ThemePreviewTile"),
                  QStringLiteral("long-title"));
}

TEST_F(ThemePreviewTileTests, MarkupInTheCaptionShowsLiterally) {
    const QString title = QStringLiteral("<b>Oscuro</b>");
    ThemePreviewTile* tile = make(QStringLiteral("dark"), false, title, QStringLiteral("<i>x</i>"), 260);
    EXPECT_EQ(tile->shownTitleLines(), QStringList{title});
    EXPECT_EQ(tile->shownDescriptor(), QStringLiteral("<i>x</i>"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(tile)->text(QAccessible::Name), title);
    const QImage image = renderOn(*tile, black);
    saveViewImage(image, QStringLiteral("ThemePreviewTile"), QStringLiteral("markup"));
    // The caption starts at y = 86. Its ink must reach almost as far as the title with its tags; a
    // bare "Oscuro" would end much earlier. The last ">" is left out and one pixel allowed, since
    // ink can stop short of the text's advance width.
    EXPECT_GT(inkRightEdge(image, {0, 86, 120, 20}, toQColor(black)),
              textWidth(QStringLiteral("<b>Oscuro</b"), TavrinFont::font(TavrinTextStyle::body)) - 1);
}

} // namespace
