/*
 * Renders LegalDocumentView and checks its text, styling, scrolling, focus ring and reaction to
 * theme, scale and language changes. The fixture writes a small resource bundle to a temporary
 * folder, and a LocalizationManager started in Spanish decides which language's file a view shows.
 * Some tests use that bundle through make(), where the exact text matters; others build the view
 * without a bundle to get the shipped notices, which are long enough to scroll. Checks then go
 * through the view's QTextEdit, its document blocks, or single pixels of a rendered image, so view
 * sizes and sampled coordinates belong together.
 */
#include "Shared/UIComponents/Views/LegalDocumentView.h"

#include "Core/Localization/LocalizationManager.h"
#include "DesignSystem/Components/Views/ControlTestSupport.h"
#include "Platform/Bundle.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/LegalDocumentLayout.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWheelEvent>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace tavrin::testing;

// Creates the folders first, since an output stream does not. The stream is a temporary, so it is
// flushed and closed when the statement ends and the file is complete before a bundle reads it. An
// existing file is replaced, which RestylingDoesNotReadTheFileAgain relies on.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Supplies terms in two languages and one set of notices outside the language folders. There is no
// privacy text in the bundle, which the tests of the empty panel depend on.
class LegalDocumentViewTests : public ::testing::Test {
protected:
    LegalDocumentViewTests() {
        // Qt needs its application object before the first widget is built.
        qtTestApp();
        const fs::path bundle = dir_ / "Res.bundle";
        writeFile(bundle / "es.lproj" / "Localizable.strings", "\"greeting\" = \"Hola\";\n");
        writeFile(bundle / "en.lproj" / "Localizable.strings", "\"greeting\" = \"Hello\";\n");
        // The first paragraph mixes HTML, an ampersand, Markdown and a line break. Split at the
        // "## " lines, the file gives four blocks: Condiciones, the two-line paragraph, Segunda
        // and Fin.
        writeFile(
            bundle / "es.lproj" / "Terms.txt",
            "## Condiciones\nUsar <b>con</b> cuidado & <img src=\"x.png\"> [enlace](http://x) **fuerte**\n"
            "segunda línea\n## Segunda\nFin.\n");
        writeFile(bundle / "en.lproj" / "Terms.txt", "## Terms\nUse with care.\n");
        // Stored beside the language folders, not in one, so a language change has no other
        // version to switch to.
        writeFile(bundle / "ThirdPartyNotices.txt", "## Library\nLicence: MIT\n");
        resources_ = platform::Bundle::open(bundle);
        localization_ = std::make_unique<LocalizationManager>(settings_, system_, resources_);
        localization_->setLanguage("es", false);
    }

    // Falls back to the fixture's bundle when none is given. The size is fixed at 360 by 260
    // because several tests sample pixels by coordinates that assume it.
    std::unique_ptr<LegalDocumentView> make(LegalDocument document,
                                            std::shared_ptr<const platform::Bundle> resources = nullptr) {
        auto view = std::make_unique<LegalDocumentView>(document, *localization_,
                                                        resources ? std::move(resources) : resources_);
        view->resize(360, 260);
        return view;
    }

    // Follows the document's chain of blocks until an invalid one marks the end. The blocks are
    // handles into the view's document, so they must be read before that view goes away or reloads
    // its text. An empty QTextDocument still has one block, so an empty result is not the way to
    // detect a missing text.
    static std::vector<QTextBlock> blocksOf(const LegalDocumentView& view) {
        std::vector<QTextBlock> out;
        for (QTextBlock b = view.textView()->document()->begin(); b.isValid(); b = b.next()) {
            out.push_back(b);
        }
        return out;
    }

    // Members are destroyed in reverse order, so the localization manager goes first and the
    // settings, locale and folder it was built over go after it. Views are locals of the test
    // bodies and are gone before any of these.
    TempDir dir_;
    InMemorySettings settings_;
    std::shared_ptr<platform::testing::FakeSystemLocale> system_ =
        std::make_shared<platform::testing::FakeSystemLocale>();
    std::shared_ptr<const platform::Bundle> resources_;
    std::unique_ptr<LocalizationManager> localization_;
};

TEST_F(LegalDocumentViewTests, ShowsTheNoticesInTheFixedWidthStyle) {
    // The notices the application ships, from its own bundle.
    LegalDocumentView view(LegalDocument::thirdPartyNotices, *localization_);
    view.resize(420, 300);
    const QImage picture = renderWidget(view);
    saveViewImage(picture, QStringLiteral("LegalDocumentView"), QStringLiteral("notices"));
    // Stops the test here if the text did not load, before blocks are indexed below.
    ASSERT_GT(view.blockCount(), 2);
    const auto blocks = blocksOf(view);
    EXPECT_EQ(blocks[0].text(), QStringLiteral("Third-party notices"));
    const QFont heading = blocks[0].charFormat().font();
    EXPECT_EQ(heading.family(), tavrinFont(&view, TavrinTextStyle::bodyStrong).family());
    EXPECT_GE(heading.weight(), QFont::DemiBold);
    const QFont paragraph = blocks[1].charFormat().font();
    const TavrinTextStyle monospaced{10.5, TavrinFontWeight::regular, TavrinFontDesign::monospaced, false};
    EXPECT_EQ(paragraph.family(), TavrinFont::monospacedFamily());
    EXPECT_DOUBLE_EQ(paragraph.pointSizeF(), tavrinFont(&view, monospaced).pointSizeF());
    EXPECT_LT(paragraph.pointSizeF(), tavrinFont(&view, TavrinTextStyle::callout).pointSizeF());
    // Long notices scroll inside the panel.
    EXPECT_GT(view.textView()->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(view.scrollBar()->isVisibleTo(&view));
    // Corners clear, the control ground inside the inset.
    EXPECT_EQ(colorAt(picture, {0, 0}).alpha(), 0);
    EXPECT_TRUE(colorsClose(colorAt(picture, {6, 150}), toQColor(TavrinTheme::dark().control()), 3));
}

TEST_F(LegalDocumentViewTests, TextThatLooksLikeMarkupShowsLiterally) {
    auto view = make(LegalDocument::terms);
    saveViewImage(renderWidget(*view), QStringLiteral("LegalDocumentView"), QStringLiteral("terms-markup"));
    const auto blocks = blocksOf(*view);
    // An assertion, not an expectation, because the lines below index up to the third block.
    ASSERT_EQ(blocks.size(), 4u); // heading, paragraph, heading, paragraph
    const QString paragraph = blocks[1].text();
    EXPECT_TRUE(paragraph.startsWith(
        QStringLiteral("Usar <b>con</b> cuidado & <img src=\"x.png\"> [enlace](http://x) **fuerte**")));
    // The paragraph's line break stays inside it.
    EXPECT_TRUE(paragraph.endsWith(QChar(QChar::LineSeparator) + QStringLiteral("segunda línea")));
    // Comparing the text is not enough, as formatting lives apart from the characters; each
    // fragment's format is checked for images, links and bold. The headings pass through the same
    // loop, so their own weight must differ from QFont::Bold too.
    for (const auto& block : blocks) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            EXPECT_FALSE(format.isImageFormat());
            EXPECT_FALSE(format.isAnchor());
            EXPECT_NE(format.fontWeight(), QFont::Bold);
        }
    }
    // Headings in the primary ink, paragraphs in the secondary one; a heading
    // after a paragraph stands 14 points below it.
    const TavrinTheme& dark = TavrinTheme::dark();
    EXPECT_EQ(blocks[0].charFormat().foreground().color(), toQColor(dark.textPrimary()));
    EXPECT_EQ(blocks[1].charFormat().foreground().color(), toQColor(dark.textSecondary()));
    // The margin depends on the block's place: the heading that opens the text has 6, a paragraph
    // after its heading 8, and a later heading 14.
    EXPECT_DOUBLE_EQ(blocks[0].blockFormat().topMargin(), 6);
    EXPECT_DOUBLE_EQ(blocks[1].blockFormat().topMargin(), 8);
    EXPECT_DOUBLE_EQ(blocks[2].blockFormat().topMargin(), 14);
    EXPECT_EQ(blocks[1].charFormat().font().family(),
              tavrinFont(view.get(), TavrinTextStyle::callout).family());
}

TEST_F(LegalDocumentViewTests, TheTextCanBeSelectedButNotEdited) {
    auto view = make(LegalDocument::terms);
    QTextEdit* text = view->textView();
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_FALSE(text->textInteractionFlags().testFlag(Qt::TextEditable));
    text->selectAll();
    EXPECT_TRUE(text->textCursor().selectedText().contains(QStringLiteral("<b>con</b>")));
}

TEST_F(LegalDocumentViewTests, TheScrollBarStaysInsideTheRoundedPanel) {
    LegalDocumentView view(LegalDocument::thirdPartyNotices, *localization_);
    view.resize(420, 300);
    const TavrinTheme& dark = TavrinTheme::dark();
    const TavrinRGB window = dark.windowContent();
    // Two pictures are needed: one over the window colour, to compare colours as a reader sees
    // them, and one on a clear ground, to read the alpha of the cut corners.
    const QImage top = controltest::renderOn(view, window);
    const QImage clear = renderWidget(view);
    QScrollBar* scroll = view.textView()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);

    // The right corners are cut as the left ones are, top and bottom.
    const int w = clear.width();
    const int h = clear.height();
    // Compares the three outermost columns with their mirror images in the top three and bottom
    // three rows. For a width of 420, column 0 is set against 419, 1 against 418 and 2 against
    // 417. The tolerance of 8 leaves room for antialiasing.
    for (int y : {0, 1, 2, h - 3, h - 2, h - 1}) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_NEAR(colorAt(clear, {w - 1 - x, y}).alpha(), colorAt(clear, {x, y}).alpha(), 8)
                << x << "," << y;
        }
    }
    EXPECT_EQ(colorAt(clear, {w - 1, 0}).alpha(), 0);
    EXPECT_EQ(colorAt(clear, {w - 1, h - 1}).alpha(), 0);

    // Along the right edge the border and the ground inside it stay as on
    // the left: the bar is a thin thumb on a clear track, inside the inset.
    const QColor thumb = controltest::onGround(dark.textTertiary(), dark.control().composited(window));
    // A column that runs through the thumb, seven in from the right; 413 for a width of 420.
    const int thumbX = w - 7;
    // Leaves out the 20 rows at either end, so only the straight part of the edge is compared and
    // not the corner curves.
    for (int y = 20; y < h - 20; y += 10) {
        EXPECT_TRUE(colorsClose(colorAt(top, {w - 1, y}), colorAt(top, {0, y}), 2)) << y;
        EXPECT_TRUE(colorsClose(colorAt(top, {w - 2, y}), colorAt(top, {1, y}), 2)) << y;
    }
    // At the top of the text the thumb stands at the top of its track, and
    // the track below it is clear.
    EXPECT_TRUE(colorsClose(colorAt(top, {thumbX, 18}), thumb, 3));
    // Column 1 of the same row shows the plain ground, so a match means no track is painted here.
    EXPECT_TRUE(colorsClose(colorAt(top, {thumbX, h - 18}), colorAt(top, {1, h - 18}), 2));

    // At the other end of the text the two samples must trade places: thumb at the bottom, clear
    // track at the top.
    scroll->setValue(scroll->maximum());
    const QImage bottom = controltest::renderOn(view, window);
    saveViewImage(bottom, QStringLiteral("LegalDocumentView"), QStringLiteral("notices-end"));
    EXPECT_TRUE(colorsClose(colorAt(bottom, {thumbX, h - 18}), thumb, 3));
    EXPECT_TRUE(colorsClose(colorAt(bottom, {thumbX, 18}), colorAt(bottom, {1, 18}), 2));
}

TEST_F(LegalDocumentViewTests, ThePanelsScrollBarScrollsTheText) {
    LegalDocumentView view(LegalDocument::thirdPartyNotices, *localization_);
    view.resize(420, 300);
    // The scroll range depends on the text being laid out at this size, so the view is rendered
    // before the range is read.
    renderWidget(view);
    QWidget* bar = view.scrollBar();
    QScrollBar* scroll = view.textView()->verticalScrollBar();
    // Half of a range above 600 is more than 300, the height of the whole view. A page step up or
    // down from the middle therefore stays clear of both ends, and the exact paging checks below
    // are not cut short by clamping.
    ASSERT_GT(scroll->maximum(), 600);
    // Sends a mouse event straight to the bar, at its horizontal centre and at a height in the
    // bar's own coordinates. The buttons argument is the state after the event, so a release
    // passes none.
    const auto send = [bar](QEvent::Type type, double y, Qt::MouseButtons buttons) {
        const QPointF local(bar->width() / 2.0, y);
        QMouseEvent event(type, local, bar->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    };
    // Recomputes the thumb from the scroll bar's present values on every call, so calling it again
    // after a drag gives the new position.
    const auto thumb = [&] {
        return LegalDocumentLayout::thumbSpan(bar->height(), scroll->minimum(), scroll->maximum(),
                                              scroll->pageStep(), scroll->value());
    };

    // Dragging the thumb by half its travel scrolls half the text, and the
    // pointer keeps its hold on the thumb where it took it.
    const double length = thumb().length;
    // The thumb can move by the bar's height less its own length. With a bar of 280 and a thumb of
    // 80 that is 200, so dragging from 5 to 105 should put the thumb's offset at 100 and the value
    // at half the maximum.
    const double travel = bar->height() - length;
    // The text is still at its top, so the thumb starts at offset 0 and a press at 5 lands on it,
    // not on the track.
    send(QEvent::MouseButtonPress, 5, Qt::LeftButton);
    send(QEvent::MouseMove, 5 + travel / 2, Qt::LeftButton);
    EXPECT_NEAR(scroll->value(), scroll->maximum() / 2, 2);
    EXPECT_NEAR(thumb().offset, travel / 2, 1);
    send(QEvent::MouseButtonRelease, 5 + travel / 2, Qt::NoButton);
    // The release has to end the drag on the edit's own scroll bar as well, or it would go on
    // believing that its slider is held.
    EXPECT_FALSE(scroll->isSliderDown());

    // A press on the track below the thumb pages down, above it pages up.
    const int middle = scroll->value();
    // The thumb stands in the middle now, so the last pixels of the bar are track below it and the
    // first ones, used next, are track above it.
    send(QEvent::MouseButtonPress, bar->height() - 2, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, bar->height() - 2, Qt::NoButton);
    EXPECT_EQ(scroll->value(), middle + scroll->pageStep());
    send(QEvent::MouseButtonPress, 2, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 2, Qt::NoButton);
    EXPECT_EQ(scroll->value(), middle);

    // The wheel over the bar scrolls the text, as it does over the text.
    for (QWidget* target : {bar, view.textView()->viewport()}) {
        // Read afresh for each target, so the second wheel event has to move the text itself and
        // cannot pass on the first one's scrolling.
        const int before = scroll->value();
        const QPointF at(2, 40);
        // An angle delta of -120 is one ordinary wheel notch towards the user, which scrolls down.
        QWheelEvent wheel(at, target->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        EXPECT_GT(scroll->value(), before);
    }

    // A text that fits shows no bar.
    auto terms = make(LegalDocument::terms);
    renderWidget(*terms);
    EXPECT_FALSE(terms->scrollBar()->isVisibleTo(terms.get()));
}

TEST_F(LegalDocumentViewTests, RestylingKeepsTheReadersPlaceAndSelection) {
    LegalDocumentView view(LegalDocument::thirdPartyNotices, *localization_);
    view.resize(420, 300);
    renderWidget(view);
    QTextEdit* text = view.textView();
    QScrollBar* scroll = text->verticalScrollBar();
    // The text is later scrolled to half the range, and each case requires a value above 300 to
    // start from. Near the top, a view that lost its place could still look right.
    ASSERT_GT(scroll->maximum(), 600);
    QTextCursor selection(text->document());
    // The first call places the anchor and the second moves only the cursor, which selects
    // characters 40 to 60.
    selection.setPosition(40);
    selection.setPosition(60, QTextCursor::KeepAnchor);
    text->setTextCursor(selection);
    // Read on past the selection.
    scroll->setValue(scroll->maximum() / 2);
    // Gives the character position nearest a point just inside the top left of the visible text,
    // which names the words at the top whatever the scroll value is.
    const auto topPosition = [text] { return text->cursorForPosition(QPoint(20, 20)).position(); };

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The cases run on one view and add up: the language change meets a view that is already light
    // and scaled to 1.3. The checks after the loop rely on this. The notices have no translation,
    // so the language case must keep the place too.
    const Case cases[] = {
        {"theme", [&] { ViewEnvironment::setTheme(&view, TavrinTheme::light()); }},
        {"text scale", [&] { ViewEnvironment::setTextScale(&view, 1.3); }},
        {"language", [&] { localization_->setLanguage("en", false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int value = scroll->value();
        ASSERT_GT(value, 300);
        const int atTop = topPosition();
        c.change();
        renderWidget(view);
        EXPECT_EQ(text->textCursor().selectionStart(), 40);
        EXPECT_EQ(text->textCursor().selectionEnd(), 60);
        // The same words stay at the top of the panel.
        EXPECT_NEAR(topPosition(), atTop, 80);
        // A larger scale makes the lines taller, so the same words lie at a different offset. If
        // every height grew by 1.3, words at 400 would move to 520. Only the other two cases must
        // keep the exact value.
        if (std::string(c.name) != "text scale") {
            EXPECT_EQ(scroll->value(), value);
        }
    }
    // The restyled text wears the new theme at its new scale.
    const auto blocks = blocksOf(view);
    EXPECT_EQ(blocks[0].charFormat().foreground().color(), toQColor(TavrinTheme::light().textPrimary()));
    EXPECT_DOUBLE_EQ(blocks[0].charFormat().font().pointSizeF(),
                     tavrinFont(&view, TavrinTextStyle::bodyStrong).pointSizeF());
}

// Restyling works from the text already read: a theme or text scale change
// never goes back to the disk, so a file changed meanwhile is not picked up.
TEST_F(LegalDocumentViewTests, RestylingDoesNotReadTheFileAgain) {
    auto view = make(LegalDocument::thirdPartyNotices);
    const QString shown = view->textView()->toPlainText();
    writeFile(dir_ / "Res.bundle" / "ThirdPartyNotices.txt", "## Otra\nCambiada en disco.\n");
    ViewEnvironment::setTheme(view.get(), TavrinTheme::light());
    ViewEnvironment::setTextScale(view.get(), 1.3);
    // The unchanged text would also pass if nothing had been restyled, so the heading's colour is
    // checked next to show that the new theme did arrive.
    EXPECT_EQ(view->textView()->toPlainText(), shown);
    EXPECT_EQ(blocksOf(*view)[0].charFormat().foreground().color(),
              toQColor(TavrinTheme::light().textPrimary()));
}

TEST_F(LegalDocumentViewTests, ANewTextStartsAtTheTop) {
    std::string es;
    std::string en;
    // Forty sections are far more than a panel 260 high can show, in either language, so there is
    // a scroll position to lose.
    for (int i = 0; i < 40; ++i) {
        es += "## Apartado " + std::to_string(i) +
              "\nTexto del apartado, lo bastante largo para ocupar sitio.\n";
        en += "## Section " + std::to_string(i) + "\nText of the section, long enough to take room.\n";
    }
    const fs::path bundle = dir_ / "Long.bundle";
    writeFile(bundle / "es.lproj" / "Terms.txt", es);
    writeFile(bundle / "en.lproj" / "Terms.txt", en);
    // Only the view reads from this bundle. The localization manager keeps the fixture's own one
    // and merely says which language is current.
    auto view = make(LegalDocument::terms, platform::Bundle::open(bundle));
    renderWidget(*view);
    QScrollBar* scroll = view->textView()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    // Scrolls to the end and selects everything, so that a reload treated like a restyle would
    // carry over both the offset and the selection.
    scroll->setValue(scroll->maximum());
    view->textView()->selectAll();

    localization_->setLanguage("en", false);
    renderWidget(*view);
    // The heading marker is dropped from the shown text, so it begins with the heading's words.
    EXPECT_TRUE(view->textView()->toPlainText().startsWith(QStringLiteral("Section 0")));
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_FALSE(view->textView()->textCursor().hasSelection());
}

TEST_F(LegalDocumentViewTests, AFocusedReaderShowsNoCaretAndStillCopies) {
    auto view = make(LegalDocument::terms);
    view->show();
    QTextEdit* text = view->textView();
    const QImage unfocused = renderWidget(*view);
    // Delivered directly to the edit, so this check does not depend on the window system
    // activating the window.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(text, &focusIn);
    // A caret in a text nobody can edit is noise, and a blinking one wakes
    // the application twice a second for as long as the panel has focus.
    EXPECT_EQ(differingPixels(renderWidget(*view), unfocused), 0);
    QObject* control = nullptr; // the edit's text control, which owns the caret
    for (QObject* child : text->findChildren<QObject*>(Qt::FindDirectChildrenOnly)) {
        // QWidgetTextControl is a private Qt class without a public header, so it is found by its
        // name. If a Qt version named it otherwise, the assertion below would fail instead of
        // letting the timer check run on a null object.
        if (QByteArray(child->metaObject()->className()) == "QWidgetTextControl") {
            control = child;
        }
    }
    ASSERT_NE(control, nullptr);
    // A picture could happen to be taken while a blinking caret is off. Having no timer on the
    // control rules that out, since blinking needs one.
    EXPECT_TRUE(QAbstractEventDispatcher::instance()->registeredTimers(control).isEmpty());

    // Select all has to come before copy, as copying without a selection would put nothing on the
    // clipboard. The key combinations are taken from the platform's standard bindings.
    for (const QKeySequence::StandardKey key : {QKeySequence::SelectAll, QKeySequence::Copy}) {
        const QKeyCombination combination = QKeySequence(key)[0];
        QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
        QApplication::sendEvent(text, &press);
    }
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("<b>con</b>")));
}

TEST_F(LegalDocumentViewTests, TheFocusedTextShowsTheAccentRingAroundThePanel) {
    for (const TavrinAppearance appearance : {TavrinAppearance::dark, TavrinAppearance::light}) {
        SCOPED_TRACE(appearance == TavrinAppearance::dark ? "dark" : "light");
        QWidget window;
        const TavrinTheme& theme = TavrinTheme::builtIn(appearance);
        // Set on the window and not on the view, so the panel has to take its theme and accent
        // from its parent.
        ViewEnvironment::setTheme(&window, theme, TavrinAccentRole::brand);
        // A second widget that can take the focus, so the panel can lose it. As a local declared
        // after its parent, it is destroyed first and removes itself from the window, which then
        // deletes only the view allocated below.
        QPushButton elsewhere(&window);
        auto* view = new LegalDocumentView(LegalDocument::terms, *localization_, resources_, &window);
        view->setGeometry(0, 40, 360, 260);
        window.resize(360, 300);
        window.show();
        window.activateWindow();
        // Keyboard focus takes effect only in an active window, and activation arrives through the
        // event loop, so the test waits for it.
        ASSERT_TRUE(processEventsUntil([&] { return window.isActiveWindow(); }));
        const QColor accent = toQColor(theme.accent());
        elsewhere.setFocus(Qt::OtherFocusReason);
        // The picture without focus supplies the edge colours to expect whenever the ring is
        // absent.
        const QImage unfocused = renderWidget(*view);
        struct Case {
            QWidget* focus;
            Qt::FocusReason reason;
            bool ring;
        };
        // The rows alternate between the text and the button, so each step is a real change of
        // focus. The ring must appear by Tab and by Backtab, and must go again both times.
        const Case cases[] = {
            {view->textView(), Qt::TabFocusReason, true},
            {&elsewhere, Qt::TabFocusReason, false},
            {view->textView(), Qt::BacktabFocusReason, true},
            {&elsewhere, Qt::OtherFocusReason, false},
        };
        for (const Case& c : cases) {
            c.focus->setFocus(c.reason);
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), c.focus);
            const QImage picture = renderWidget(*view);
            // Round the whole panel, inside its edge, on every side.
            for (const QPoint edge : {QPoint(0, 130), QPoint(359, 130), QPoint(180, 0), QPoint(180, 259)}) {
                const QColor expected = c.ring ? accent : colorAt(unfocused, edge);
                EXPECT_TRUE(colorsClose(colorAt(picture, edge), expected, c.ring ? 12 : 2))
                    << edge.x() << "," << edge.y() << " "
                    << colorAt(picture, edge).name(QColor::HexArgb).toStdString();
            }
            // The ring must stay at the edge, leaving the ground a few pixels inside as it was.
            EXPECT_TRUE(colorsClose(colorAt(picture, {6, 150}), toQColor(theme.control()), 3));
        }
    }
}

TEST_F(LegalDocumentViewTests, ALanguageChangeReloadsTermsButNotTheNotices) {
    auto terms = make(LegalDocument::terms);
    auto notices = make(LegalDocument::thirdPartyNotices);
    const QString noticesBefore = notices->textView()->toPlainText();
    EXPECT_TRUE(terms->textView()->toPlainText().startsWith(QStringLiteral("Condiciones")));

    localization_->setLanguage("en", false);
    // The whole text is compared, so neither a heading marker, a trailing newline nor anything
    // left from the Spanish terms may remain.
    EXPECT_EQ(terms->textView()->toPlainText(), QStringLiteral("Terms\nUse with care."));
    EXPECT_EQ(notices->textView()->toPlainText(), noticesBefore);
    EXPECT_EQ(notices->blockCount(), 2);
}

TEST_F(LegalDocumentViewTests, AMissingTextLeavesTheEmptyFramedPanel) {
    auto view = make(LegalDocument::privacy); // the fixture bundle has none
    // With the theme's palette in place for the toolkit's own widgets, too.
    ViewEnvironment::setTheme(view.get(), TavrinTheme::dark(), TavrinAccentRole::brand);
    // The view reports no blocks of text here, although the QTextDocument beneath it still holds
    // its one empty block.
    EXPECT_EQ(view->blockCount(), 0);
    EXPECT_TRUE(view->textView()->toPlainText().isEmpty());
    const QImage picture = renderWidget(*view);
    saveViewImage(picture, QStringLiteral("LegalDocumentView"), QStringLiteral("missing"));
    // Inside the border, nothing but the ground.
    const QColor ground = colorAt(picture, {180, 130});
    EXPECT_TRUE(colorsClose(ground, toQColor(TavrinTheme::dark().control()), 3));
    // Samples every third pixel, rows 4 to 253 and columns 4 to 337, against the colour at the
    // centre. Asserting stops at the first stray pixel instead of reporting up to 9408 of them.
    for (int y = 4; y < 256; y += 3) {
        for (int x = 4; x < 340; x += 3) {
            ASSERT_TRUE(colorsClose(colorAt(picture, {x, y}), ground, 1)) << x << "," << y;
        }
    }
}

TEST_F(LegalDocumentViewTests, IncreasedContrastStrengthensTheBorder) {
    // Two panels without text, so the pictures can differ only in border and ground.
    auto plain = make(LegalDocument::privacy);
    auto strong = make(LegalDocument::privacy);
    // A copy, so raising the contrast leaves the shared built-in dark theme as it was for other
    // tests.
    TavrinTheme contrast = TavrinTheme::dark();
    contrast.increaseContrast = true;
    ViewEnvironment::setTheme(strong.get(), contrast);
    const QImage a = renderWidget(*plain);
    const QImage b = renderWidget(*strong);
    EXPECT_FALSE(colorsClose(colorAt(a, {180, 0}), colorAt(b, {180, 0}), 4));
    // The centre must match exactly: the contrast setting changes the border, not the ground.
    EXPECT_EQ(colorAt(a, {180, 130}), colorAt(b, {180, 130}));
}

} // namespace
