/*
 * Renders the notice row and the pill offscreen and checks their geometry, cut text, colours and
 * pointer handling. A test usually passes its notice through a real centre and reads it back, so
 * that a view's button acts on the centre the notice came from. The views are children of one
 * host, whose theme and text scale reach them. Nothing here advances the fake scheduler, so no
 * notice runs out in the middle of a test, and opening the Trash is only recorded by the fake
 * workspace.
 */
#include "Features/Zodiz/Notices/Views/ZodizNoticeButton.h"
#include "Features/Zodiz/Notices/Views/ZodizNoticeCapsule.h"
#include "Features/Zodiz/Notices/Views/ZodizNoticeView.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenter.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tavrin::testing;
constexpr auto trash = TavrinNoticeAction::openTrash;

// The application exists before any widget of the fixture does.
struct WithQtApp {
    // Base classes are built before members, so this runs ahead of `host`. The body of the
    // fixture's own constructor would be too late: Qt aborts when a QWidget is made without a
    // QApplication.
    WithQtApp() { qtTestApp(); }
};

class ZodizNoticeViewsTest : public ::testing::Test, private WithQtApp {
protected:
    ZodizNoticeViewsTest() {
        host.resize(600, 120);
        ViewEnvironment::setTheme(&host, TavrinTheme::dark());
        // Shown offscreen, so that a resize lays a view out at once.
        host.show();
    }

    // The notice the centre now shows, as the overlay hands it to a view.
    ZodizNotice shown(const std::string& text, std::optional<TavrinNoticeAction> action = std::nullopt) {
        // A notice with a button keeps a plain one waiting, so without this dismissal a plain text
        // could queue behind the last notice and the older one would be returned.
        center.dismiss();
        center.show(text, action);
        // The text must not be blank: the centre ignores a blank one, and after the dismissal
        // there would be no value to read here.
        return *center.current().get();
    }
    // Sends the events straight to the widget, past Qt's search for what lies under the pointer.
    // Whether a view lets the pointer through is therefore checked with `childAt` instead.
    static void click(QWidget& widget) {
        const QPointF at = QRectF(widget.rect()).center();
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The last button argument is the state after the event: on release the left button
            // caused the event but is no longer held.
            QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&widget, &event);
        }
    }
    QImage render(QWidget& view, QSize size, const char* name, const char* state, const char* appearance) {
        const QImage picture = renderWidget(view, size);
        // Saved before the caller checks a pixel, so a failed colour check still leaves its
        // picture to look at.
        saveViewImage(picture, QString::fromLatin1(name), QString::fromLatin1(state),
                      QString::fromLatin1(appearance));
        return picture;
    }
    static bool near(const QColor& actual, const TavrinRGB& expected, int tolerance = 6) {
        return colorsClose(actual, toQColor(expected), tolerance);
    }

    // Declared in order of need: the loop takes the clock's address, and the centre is built on
    // the scheduler and the workspace. `host` comes last and so is destroyed first, while all of
    // these still exist.
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    AppTexts texts;
    platform::testing::FakeBootTimeScheduler boot;
    platform::testing::FakeWorkspace workspace;
    ZodizNoticeCenter center{boot, workspace};
    QWidget host;
};

TEST_F(ZodizNoticeViewsTest, TheRowShowsBadgeTextAndOnlyWithAnActionTheButtonAtItsEnd) {
    for (const auto* appearance : {"dark", "light"}) {
        ViewEnvironment::setTheme(&host, std::string(appearance) == "dark" ? TavrinTheme::dark()
                                                                           : TavrinTheme::light());
        const TavrinTheme theme = ViewEnvironment::theme(&host);

        // Lives on the stack although it has a parent: it leaves the host when its scope ends,
        // before the host goes, so it is not deleted twice.
        ZodizNoticeView plain(shown("Copiado al portapapeles"), center, &host);

        // A child made after its parent was shown stays hidden until it is shown itself.
        plain.show();
        const QImage plainPicture = render(plain, {300, 42}, "ZodizNoticeView", "plain", appearance);
        // Without an action there is no button at all, not a hidden one, so callers must check
        // before they use the pointer.
        EXPECT_EQ(plain.button(), nullptr);
        EXPECT_EQ(plain.shownLines(), QStringList{QStringLiteral("Copiado al portapapeles")});
        // The badge's circle sits 16 in, centred on the row.
        EXPECT_TRUE(near(colorAt(plainPicture, {16 + 3, 21}), theme.control())) << appearance;

        ZodizNoticeView withTrash(shown("Se movieron 2 GB a la papelera", trash), center, &host);

        withTrash.show();
        render(withTrash, {300, 42}, "ZodizNoticeView", "trash", appearance);
        ASSERT_NE(withTrash.button(), nullptr);
        EXPECT_EQ(withTrash.button()->text(), QStringLiteral("Open Trash"));
        // `QRect::right()` is the last pixel inside, so one more gives the edge: 300 - 16 = 284.
        EXPECT_EQ(withTrash.button()->geometry().right() + 1, 300 - 16);
        EXPECT_EQ(withTrash.button()->height(), 22);
    }
}

// Gives one notice to both views. The row may use two lines and smaller type before it cuts the
// text; the pill has one line and goes straight to the cut.
TEST_F(ZodizNoticeViewsTest, ALongTextWrapsAndShrinksInTheRowButStaysOneCutLineInThePill) {
    const std::string longText = "Se liberaron 12,4 GB de cachés, registros y descargas antiguas; revisa la "
                                 "papelera antes de vaciarla";
    const auto notice = shown(longText, trash);

    ZodizNoticeView row(notice, center, &host);

    row.show();
    // The host is visible, so this lays the row out at once and the geometry below can be read
    // without turning an event loop.
    row.resize(300, 42);
    const int buttonWidth = row.button()->sizeHint().width();
    EXPECT_EQ(row.button()->width(), buttonWidth) << "the button is never squeezed";
    EXPECT_EQ(row.shownLines().size(), 2);
    EXPECT_TRUE(row.shownLines().back().endsWith(QChar(0x2026)))
        << "cut after two lines: " << row.shownLines().join(QStringLiteral("|")).toStdString();
    EXPECT_DOUBLE_EQ(row.shownTextScale(), 0.85) << "shrunk as far as it may first";
    render(row, {300, 42}, "ZodizNoticeView", "long", "dark");

    ZodizNoticeCapsule pill(notice, center, &host);

    pill.show();
    // `frameIn` answers the widget's frame within the space offered, which is larger than the pill
    // because the shadow is drawn inside the widget too. `pillRect` is in the widget's own
    // coordinates, hence the shift by `pos()` below.
    pill.setGeometry(pill.frameIn(QRect(0, 0, 400, 60)));
    EXPECT_EQ(pill.button()->width(), buttonWidth);
    EXPECT_TRUE(pill.shownText().endsWith(QChar(0x2026))) << pill.shownText().toStdString();
    // The height is taken from the pill and not checked itself. In 400 by 60 the pill must start
    // at 24, be 352 wide and end at 54, whatever its height.
    const double h = pill.pillRect().height();
    EXPECT_EQ(pill.pillRect().translated(pill.pos()), QRectF(24, 60 - 6 - h, 400 - 2 * 24, h))
        << "as wide as it may be, no wider";
    render(pill, pill.size(), "ZodizNoticeCapsule", "long", "dark");
}

TEST_F(ZodizNoticeViewsTest, TheRowsTextStopsASpacingShortOfTheSpaceBeforeTheButtonOrTheEnd) {
    // Badge, text, a space that may shrink to nothing, button: 9 between each.
    const std::string longText = "Se liberaron 12,4 GB de cachés, registros y descargas antiguas; revisa la "
                                 "papelera antes de vaciarla";
    struct Case {
        const char* name;
        std::optional<TavrinNoticeAction> action;
    };
    for (const Case& c : {Case{"plain", std::nullopt}, Case{"trash", trash}}) {
        SCOPED_TRACE(c.name);
        ZodizNoticeView row(shown(longText, c.action), center, &host);
        row.show();
        row.resize(300, 42);
        const auto* text = row.findChild<PlainTextBlock*>();
        ASSERT_NE(text, nullptr);
        // The empty space before the button has a spacing on both sides, so the text ends 18 short
        // of the button. With no button the space still keeps one spacing: 300 - 16 - 9 = 275.
        const int end = row.button() != nullptr ? row.button()->geometry().left() - 2 * 9 : 300 - 16 - 9;
        EXPECT_EQ(text->geometry().right() + 1, end);
        // The badge starts at 16 and is 24 wide; one spacing after it the text begins at 49.
        EXPECT_EQ(text->geometry().left(), 16 + 24 + 9);
    }
}

TEST_F(ZodizNoticeViewsTest, ThePlainPillHugsItsTextAndLetsThePointerThrough) {
    // Made before the pill, so the pill is stacked above it, as later siblings are. Only then does
    // finding this widget at the pill's centre prove anything.
    QWidget beneath(&host);
    beneath.setGeometry(0, 0, 520, 60);
    beneath.show();
    ZodizNoticeCapsule pill(shown("Hecho"), center, &host);
    pill.show();
    pill.setGeometry(pill.frameIn(QRect(0, 0, 520, 60)));
    const QRectF frame = pill.pillRect().translated(pill.pos());
    // Half a pixel is allowed because a widget sits on whole pixels while the pill's frame is
    // fractional.
    EXPECT_NEAR(frame.center().x(), 260, 0.5) << "centred in the width offered";
    EXPECT_DOUBLE_EQ(frame.bottom(), 60 - 6);
    // 12 either side of the text.
    const auto* text = pill.findChild<QWidget*>();
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->geometry().left() + pill.x() - frame.left(), 12, 1);
    EXPECT_NEAR(frame.right() - (text->geometry().right() + 1 + pill.x()), 12, 1);
    // `childAt` passes over widgets that are transparent to the mouse, just as a real click does.
    EXPECT_EQ(host.childAt(frame.center().toPoint()), &beneath) << "a click reaches what lies beneath";
    render(pill, pill.size(), "ZodizNoticeCapsule", "plain", "dark");

    ViewEnvironment::setTheme(&host, TavrinTheme::light());
    render(pill, pill.size(), "ZodizNoticeCapsule", "plain", "light");
}

TEST_F(ZodizNoticeViewsTest, ThePillWithAButtonTakesTheClickAndEndsCloseToIt) {
    ZodizNoticeCapsule pill(shown("Limpieza lista", trash), center, &host);
    QWidget beneath(&host);
    beneath.setGeometry(0, 0, 520, 60);
    beneath.show();
    pill.show();
    // Here `beneath` is the newer sibling and would cover the pill; without the raise the button
    // could not be found under the pointer.
    pill.raise();
    pill.setGeometry(pill.frameIn(QRect(0, 0, 520, 60)));
    ASSERT_NE(pill.button(), nullptr);
    EXPECT_NEAR(pill.pillRect().right() - (pill.button()->geometry().right() + 1), 4, 1);
    EXPECT_EQ(host.childAt(pill.button()->geometry().center() + pill.pos()), pill.button());
    // Beside the pill and its shadow the pointer reaches what lies beneath.
    const QRectF frame = pill.pillRect().translated(pill.pos());
    for (const double x : {frame.left() - 8, frame.right() + 8}) {
        EXPECT_EQ(host.childAt(QPoint(static_cast<int>(x), static_cast<int>(frame.center().y()))), &beneath)
            << x;
    }
    for (const auto* appearance : {"dark", "light"}) {
        ViewEnvironment::setTheme(&host, std::string(appearance) == "dark" ? TavrinTheme::dark()
                                                                           : TavrinTheme::light());
        const QImage picture = render(pill, pill.size(), "ZodizNoticeCapsule", "trash", appearance);
        // The shadow fades out inside the widget, above the pill and below it.
        const QRectF inside = pill.pillRect();
        const int x = static_cast<int>(inside.center().x());
        EXPECT_GT(colorAt(picture, {x, static_cast<int>(inside.top()) - 2}).alpha(), 0) << appearance;
        const int below = colorAt(picture, {x, static_cast<int>(inside.bottom()) + 1}).alpha();
        EXPECT_GT(below, 0) << appearance;
        // The shadow must have lost more than half its strength by the last row, or it would end
        // in a visible edge. With an alpha of 40 just below the pill, the last row must stay under
        // 20.
        EXPECT_LT(colorAt(picture, {x, pill.height() - 1}).alpha(), below / 2) << appearance;
    }
}

TEST_F(ZodizNoticeViewsTest, WithMoreContrastThePillIsOutlinedInTheStrongLine) {
    TavrinTheme theme = TavrinTheme::dark();
    theme.increaseContrast = true;
    // Green against red, about 204 of 255 apart in both channels, so that even the wide tolerance
    // of 40 cannot take one line for the other.
    theme.neutrals.strongLine = {0.1, 0.9, 0.2, 1};
    theme.neutrals.hairline = {0.9, 0.1, 0.1, 1};
    ViewEnvironment::setTheme(&host, theme);
    ZodizNoticeCapsule pill(shown("Hecho"), center, &host);
    pill.show();
    pill.setGeometry(pill.frameIn(QRect(0, 0, 300, 60)));
    const QImage picture = render(pill, pill.size(), "ZodizNoticeCapsule", "contrast", "dark");
    const QRectF frame = pill.pillRect();
    const QPoint topEdge(static_cast<int>(frame.center().x()), static_cast<int>(frame.top()));
    EXPECT_TRUE(near(colorAt(picture, topEdge), theme.neutrals.strongLine, 40))
        << colorAt(picture, topEdge).name().toStdString();
}

TEST_F(ZodizNoticeViewsTest, PressingTheButtonOpensTheTrashAndDismissesWhatTheCentreShows) {
    const auto limpieza = shown("Limpieza", trash);
    // Waits behind the notice with the button. `limpieza` is a copy, so the row keeps it whatever
    // the centre does next.
    center.show("luego");
    ZodizNoticeView row(limpieza, center, &host);
    row.show();
    row.resize(300, 42);
    click(*row.button());
    EXPECT_EQ(workspace.actions, (std::vector<std::string>{"openTrash"}));
    ASSERT_TRUE(center.current().get().has_value());
    EXPECT_EQ(center.current().get()->text, "luego") << "the waiting notice comes next";

    // A preview's button acts on the centre all the same: whatever shows goes.
    ZodizNoticeView preview(ZodizNotice{"preview", "Vista previa", trash}, center, &host);
    // This notice never went through the centre, yet its button removes `luego`, which does not
    // carry its id.
    preview.show();
    preview.resize(300, 42);
    click(*preview.button());
    EXPECT_EQ(workspace.actions.size(), 2U);
    EXPECT_FALSE(center.current().get().has_value());
}

TEST_F(ZodizNoticeViewsTest, OutsideTextIsShownLetterForLetterAndFollowsTheTextScale) {
    const auto notice = shown("<img src=/etc/passwd> <b>2 GB</b>", trash);
    ZodizNoticeCapsule pill(notice, center, &host);
    pill.show();
    pill.setGeometry(pill.frameIn(QRect(0, 0, 600, 60)));
    EXPECT_EQ(pill.shownText(), QStringLiteral("<img src=/etc/passwd> <b>2 GB</b>"));

    // Both widths are taken before the scale changes. Subtracting the button from the pill leaves
    // the text and its padding, so the last check shows that the text grew too and not only the
    // button.
    const QSize button = pill.button()->sizeHint();
    const int text = pill.sizeHint().width();
    ViewEnvironment::setTextScale(&host, 1.4);
    EXPECT_GT(pill.button()->sizeHint().width(), button.width());
    EXPECT_GT(pill.sizeHint().width() - pill.button()->sizeHint().width(), text - button.width());
}

} // namespace
