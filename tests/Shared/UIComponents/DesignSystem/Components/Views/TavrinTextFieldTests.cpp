/*
 * Exercises a single-line text field by rendering it to images, sampling pixels, and driving its
 * inner line edit and clear button directly. The fixture builds the field under a plain window
 * widget, which also carries the theme, text scale and enabled state the field picks up. Callbacks
 * handed to the field append to a list and bump a counter, so the tests can tell a user edit from
 * a caller's write and a submit from neither. Tests that need focus must first build the field and
 * then show the window; the pure rendering and layout tests work on a hidden one.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextField.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinTextFieldStyle.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace tavrin::testing;
namespace Style = TavrinTextFieldStyle;

// `top` laid over `bottom` over nothing, as the renders are.
QColor over(const TavrinRGB& top, const TavrinRGB& bottom) {
    // Source-over blending with straight, not premultiplied, colours. A top of alpha 0.5 over a
    // bottom of alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, and each channel is the weighted sum
    // divided by that 0.75.
    const double a = top.alpha + bottom.alpha * (1 - top.alpha);
    const auto channel = [&](double t, double b) {
        // Two fully transparent colours give a total alpha of 0, and the division would then yield
        // NaN.
        return a <= 0 ? 0.0 : (t * top.alpha + b * bottom.alpha * (1 - top.alpha)) / a;
    };
    return QColor::fromRgbF(static_cast<float>(channel(top.red, bottom.red)),
                            static_cast<float>(channel(top.green, bottom.green)),
                            static_cast<float>(channel(top.blue, bottom.blue)), static_cast<float>(a));
}

::testing::AssertionResult near(const QColor& actual, const QColor& expected, int tolerance = 3) {
    // Alpha is compared here in its own right, so a pixel of the right colour but the wrong
    // opacity still fails.
    if (colorsClose(actual, expected, tolerance) &&
        std::abs(actual.alpha() - expected.alpha()) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " is not near "
                                         << expected.name(QColor::HexArgb).toStdString();
}

// A window holding one field 240 wide, and what the field reported.
class TavrinTextFieldTests : public ::testing::Test {
protected:
    TavrinTextField& makeField(const QString& text = {},
                               std::optional<QString> symbol = QStringLiteral("magnifyingglass")) {
        // The window is the parent and deletes the field. A second call only repoints the member:
        // the earlier field stays a child of the window unless the test deletes it.
        field = new TavrinTextField(
            QStringLiteral("Buscar"), text, [this](const QString& t) { written.push_back(t); }, symbol,
            QStringLiteral("Borrar búsqueda"), [this] { ++submits; }, &window);
        field->setGeometry(0, 0, 240, 60); // the height is the field's own
        return *field;
    }
    // Dereferences the lookup unchecked, so makeField() must have run first. Searching direct
    // children only keeps line edits nested deeper out of the result.
    QLineEdit& input() const { return *field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly); }
    QAbstractButton& clearButton() const {
        return *field->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // The symbol type has no meta object of its own, so it is found by its C++ type.
    static SymbolImage* symbolOf(const QWidget& owner) {
        // Gives the first match in child order, or null when the field was built without a symbol.
        for (auto* child : owner.children()) {
            if (auto* symbol = dynamic_cast<SymbolImage*>(child)) {
                return symbol;
            }
        }
        return nullptr;
    }
    QImage render() const { return renderWidget(*field, field->size()); }

    // Call after makeField(). The window has to be active before focus is set, because a widget in
    // an inactive window does not receive keyboard focus. A false result means one of the two
    // waits failed, so callers wrap this in ASSERT_TRUE and stop there.
    bool focusInput() {
        window.show();
        window.activateWindow();
        if (!processEventsUntil([this] { return window.isActiveWindow(); })) {
            return false;
        }
        input().setFocus(Qt::TabFocusReason);
        return processEventsUntil([this] { return field->isFocused(); });
    }
    // Delivers both events straight to the first field's line edit, whichever widget has focus.
    // sendEvent() is synchronous and takes no ownership, so the events can live on the stack and
    // the effects are in place on return.
    void press(int key, const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&input(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&input(), &up);
    }

    // The application comes first: the window below needs it.
    struct App {
        App() { qtTestApp(); }
    } app;
    QWidget window;
    // Not owned: the window deletes it as its child, unless a test does so earlier.
    TavrinTextField* field = nullptr;
    // One entry for each call of the text callback, so its length shows how often the field wrote
    // as well as what.
    std::vector<QString> written;
    int submits = 0;
};

TEST_F(TavrinTextFieldTests, FocusTurnsTheBorderIntoAnAccentRingAndBackWithoutChangingTheSize) {
    makeField();
    const TavrinTheme& theme = TavrinTheme::dark();
    const TavrinRGB fill = theme.neutrals.control;
    EXPECT_EQ(field->height(), 30);

    const QImage resting = render();
    saveViewImage(resting, QStringLiteral("TavrinTextField"), QStringLiteral("empty"));
    EXPECT_EQ(resting.size(), QSize(240, 30));
    // Column 120 is the middle of the 240 wide field, away from the rounded corners. Row 0 is the
    // border, drawn over the fill.
    EXPECT_TRUE(near(colorAt(resting, {120, 0}), over(theme.neutrals.hairline, fill)));
    // A transparent top leaves the bottom colour as it is, so this expects the bare fill directly
    // inside the one pixel border.
    EXPECT_TRUE(near(colorAt(resting, {120, 1}), over({0, 0, 0, 0}, fill)));
    EXPECT_TRUE(near(colorAt(resting, {0, 15}), over(theme.neutrals.hairline, fill)));
    EXPECT_EQ(colorAt(resting, {0, 0}).alpha(), 0) << "the corner is rounded away";

    ASSERT_TRUE(focusInput());
    const QImage focused = render();
    saveViewImage(focused, QStringLiteral("TavrinTextField"), QStringLiteral("focused"));
    const TavrinRGB ring = theme.brandColors.accent.withAlpha(0.55);
    EXPECT_TRUE(near(colorAt(focused, {120, 0}), over(ring, fill)));
    // Row 29 is the last of the 30, so the ring is checked at the bottom edge as well as the top.
    EXPECT_TRUE(near(colorAt(focused, {120, 29}), over(ring, fill)));
    // The second row of pixels holds the ring's remaining half point.
    EXPECT_FALSE(near(colorAt(focused, {120, 1}), over({0, 0, 0, 0}, fill)));
    EXPECT_EQ(field->height(), 30);
    // The ring must grow inwards: if it spilled outside the resting outline, the opaque area would
    // be larger than before.
    EXPECT_EQ(opaqueBounds(focused), opaqueBounds(resting));

    input().clearFocus();
    ASSERT_TRUE(processEventsUntil([this] { return !field->isFocused(); }));
    // Rendered as soon as focus is gone, with no further wait, so a border that faded back
    // gradually would differ from the resting image.
    EXPECT_FALSE(framesDiffer(render(), resting, 1)) << "the plain border returns at once";
}

TEST_F(TavrinTextFieldTests, RowStartsWithTheSymbolAndEndsWithTheClearButtonWhileThereIsText) {
    // One layout to check. The input's x is the 10 inset alone without a symbol, or 10 + 11 + 7 =
    // 28 with one.
    struct Case {
        const char* name;
        std::optional<QString> symbol;
        QString text;
        int inputX;
        bool clearShown;
    };
    const int glyph = 11;
    const Case cases[] = {
        {"bare and empty", std::nullopt, {}, 10, false},
        {"symbol and empty", QStringLiteral("magnifyingglass"), {}, 10 + glyph + 7, false},
        {"symbol and text", QStringLiteral("person"), QStringLiteral("Ana"), 10 + glyph + 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeField(c.text, c.symbol);
        // A hidden widget lays out when it is first drawn.
        saveViewImage(render(), QStringLiteral("TavrinTextField"),
                      QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        const auto* symbol = symbolOf(*field);
        EXPECT_EQ(symbol != nullptr, c.symbol.has_value());
        if (symbol != nullptr) {
            // Centring 11 in 30 leaves 9.5 above, which lands on the whole pixel 10.
            EXPECT_EQ(symbol->geometry(), QRect(10, 10, glyph, glyph)) << "centred in the 30 high field";
            EXPECT_EQ(symbol->systemName(), *c.symbol);
        }
        EXPECT_EQ(input().x(), c.inputX);
        EXPECT_EQ(field->showsClearButton(), c.clearShown);
        // The window is not shown in this test, so isVisible() would be false in every case.
        // isVisibleTo() asks whether the button would show if the field did.
        EXPECT_EQ(clearButton().isVisibleTo(field), c.clearShown);
        // With the clear button the input stops at 240 - 10 - 11 - 7 = 212, otherwise at 230.
        const int inputEnd = c.clearShown ? 240 - 10 - glyph - 7 : 240 - 10;
        // QRect::right() is the last pixel inside the rectangle, hence the + 1 to get the edge
        // after it.
        EXPECT_EQ(input().geometry().right() + 1, inputEnd);
        if (c.clearShown) {
            EXPECT_EQ(clearButton().geometry(), QRect(240 - 10 - glyph, 10, glyph, glyph));
        }
        // Takes the field out of the window, so fields do not pile up from case to case. The
        // pointer is stale until the next makeField().
        delete field;
    }
}

TEST_F(TavrinTextFieldTests, TypingAndTheClearButtonWriteTheBoundTextOnly) {
    makeField();
    EXPECT_EQ(input().placeholderText(), QStringLiteral("Buscar"));
    EXPECT_EQ(input().palette().color(QPalette::PlaceholderText),
              toQColor(TavrinTheme::dark().textTertiary()));
    ASSERT_TRUE(focusInput());

    press(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(written, std::vector<QString>{QStringLiteral("a")});
    EXPECT_TRUE(field->showsClearButton());
    // Plain isVisible() works here because focusInput() has shown the window.
    EXPECT_TRUE(clearButton().isVisible());
    saveViewImage(render(), QStringLiteral("TavrinTextField"), QStringLiteral("typed"));

    // Markup stays text.
    press(Qt::Key_Less, QStringLiteral("<"));
    press(Qt::Key_B, QStringLiteral("b"));
    press(Qt::Key_Greater, QStringLiteral(">"));
    // The callback receives the whole text after the edit, not the single character typed.
    EXPECT_EQ(written.back(), QStringLiteral("a<b>"));
    EXPECT_EQ(field->text(), QStringLiteral("a<b>"));

    written.clear();
    clearButton().click();
    // Exactly one write with an empty string; clearing must not report twice.
    EXPECT_EQ(written, std::vector<QString>{QString()});
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(field->showsClearButton());
    EXPECT_FALSE(clearButton().isVisible());
    EXPECT_EQ(submits, 0);
    EXPECT_TRUE(field->isFocused()) << "clearing leaves the focus where it was";

    // What the caller writes is shown, not echoed back.
    written.clear();
    field->setText(QStringLiteral("desde fuera"));
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(field->showsClearButton());
    field->setText({});
    EXPECT_FALSE(field->showsClearButton());
}

TEST_F(TavrinTextFieldTests, ReturnSubmitsOnceAndKeepsTheText) {
    makeField(QStringLiteral("informe"));
    ASSERT_TRUE(focusInput());
    press(Qt::Key_Return);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(field->text(), QStringLiteral("informe"));
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(field->isFocused());

    // Without a submit action Return does nothing at all.
    field->setOnSubmit({});
    // Enter is the keypad's key, which a line edit treats like Return. The count staying at 1
    // shows the earlier action was dropped.
    press(Qt::Key_Enter);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(field->text(), QStringLiteral("informe"));
}

TEST_F(TavrinTextFieldTests, IncreasedContrastStrengthensTheLineAndTheMutedInk) {
    TavrinTheme theme = TavrinTheme::light();
    theme.increaseContrast = true;
    // Set before the field exists, so the field has to pick the theme up while it is being built
    // rather than through a later change.
    ViewEnvironment::setTheme(&window, theme);
    makeField(QStringLiteral("x"));
    const QImage picture = render();
    saveViewImage(picture, QStringLiteral("TavrinTextField"), QStringLiteral("contrast"));
    EXPECT_TRUE(near(colorAt(picture, {120, 0}), over(theme.neutrals.strongLine, theme.neutrals.control)));
    const QColor secondary = toQColor(theme.neutrals.textSecondary);
    // Under normal contrast the placeholder uses the tertiary text colour, as the typing test
    // expects; here it moves up to the secondary one.
    EXPECT_EQ(input().palette().color(QPalette::PlaceholderText), secondary);
    EXPECT_EQ(input().palette().color(QPalette::Text), toQColor(theme.neutrals.textPrimary));
    EXPECT_EQ(symbolOf(*field)->color(), secondary);
}

TEST_F(TavrinTextFieldTests, FollowsTheEnvironmentsThemeAndTextScaleAtAFixedHeight) {
    makeField(QStringLiteral("Ana"));
    const QImage dark = render();
    // A QFont holds its size either in pixels or in points and returns -1 for the other. Keeping
    // both lets the later comparison take the larger, whichever way the font was set.
    const int bodyPixels = input().font().pixelSize();
    const double bodyPoints = input().font().pointSizeF();

    ViewEnvironment::setTheme(&window, TavrinTheme::light());
    const QImage light = render();
    saveViewImage(light, QStringLiteral("TavrinTextField"), QStringLiteral("light"));
    EXPECT_TRUE(near(colorAt(light, {120, 1}), toQColor(TavrinTheme::light().neutrals.control)));
    EXPECT_TRUE(framesDiffer(dark, light));

    ViewEnvironment::setTextScale(&window, 1.5);
    const auto* symbol = symbolOf(*field);
    // The symbol's 11 points times 1.5 give 16.5, and layout reserves 17 whole pixels for it. The
    // input therefore starts at 10 + 17 + 7 = 34, while the height stays at 30.
    EXPECT_DOUBLE_EQ(symbol->pointSize(), 16.5);
    EXPECT_EQ(clearButton().sizeHint(), QSize(17, 17));
    EXPECT_GT(std::max<double>(input().font().pixelSize(), input().font().pointSizeF()),
              std::max<double>(bodyPixels, bodyPoints));
    EXPECT_EQ(field->height(), 30);
    EXPECT_EQ(input().x(), 10 + 17 + 7);
    saveViewImage(render(), QStringLiteral("TavrinTextField"), QStringLiteral("scaled"));

    ViewEnvironment::setEnabled(&window, false);
    EXPECT_FALSE(input().isEnabled());
    saveViewImage(render(), QStringLiteral("TavrinTextField"), QStringLiteral("disabled"));
}

TEST_F(TavrinTextFieldTests, TabReachesEachFieldAndScreenReadersHearItsPlaceholder) {
    makeField();
    // Created after the first field and so after it in Qt's default tab order. Both callbacks are
    // empty, as this test looks at focus and names only.
    auto* second = new TavrinTextField(QStringLiteral("Correo"), {}, {}, QStringLiteral("envelope"),
                                       QStringLiteral("Borrar correo"), {}, &window);
    second->setGeometry(0, 40, 240, 30);
    ASSERT_TRUE(focusInput());
    EXPECT_FALSE(second->isFocused());

    // Both fields are empty, so no clear button is showing between the two inputs and one Tab is
    // enough.
    press(Qt::Key_Tab);
    ASSERT_TRUE(processEventsUntil([&] { return second->isFocused(); }));
    EXPECT_FALSE(field->isFocused());

    const auto nameOf = [](QObject* object) {
        auto* iface = QAccessible::queryAccessibleInterface(object);
        // An object without an accessible interface yields an empty name, which fails the
        // comparison instead of crashing.
        return iface != nullptr ? iface->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(nameOf(&input()), QStringLiteral("Buscar"));
    EXPECT_EQ(nameOf(second->findChild<QLineEdit*>()), QStringLiteral("Correo"));
    // The button must have its name even now, while the empty field keeps it hidden.
    EXPECT_EQ(nameOf(&clearButton()), QStringLiteral("Borrar búsqueda"));
}

} // namespace
