/*
 * Paints the check box, tests hits against its shape and describes it to assistive technologies.
 * Pointer, keyboard and assistive presses all end in the clicked signal, whose handler runs the
 * caller's action and leaves state_ alone. The new mark comes back through setState(), which
 * repaints and announces it. CheckboxLayout supplies the fill, border and glyph for a mark, and a
 * part it does not return is not drawn.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <mutex>

namespace {

// A check box named by its label; only the full check reads as selected.
class CheckboxAccessible final : public QAccessibleWidget {
public:
    explicit CheckboxAccessible(TavrinCheckbox* box) : QAccessibleWidget(box, QAccessible::CheckBox) {}

    // The name is read from the box on each query, so a later setLabel() is picked up. The value
    // stays empty because the mark is reported through state().
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return QString::fromStdString(box()->label());
        }
        if (kind == QAccessible::Value) {
            return {};
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        // Starts from the base state, so general flags such as focus and disabled are kept.
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        const bool selected = CheckboxLayout::isSelected(box()->state());
        state.checked = selected;
        state.selected = selected;
        return state;
    }

    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }

    void doAction(const QString& name) override {
        // Uses click(), so an assistive press takes the same route as a pointer click. Other
        // action names are ignored.
        if (name == QAccessibleActionInterface::pressAction() && box()->isEnabled()) {
            box()->click();
        }
    }

private:
    // The cast holds because the constructor accepts nothing but a TavrinCheckbox.
    TavrinCheckbox* box() const { return static_cast<TavrinCheckbox*>(widget()); }
};

} // namespace

TavrinCheckbox::TavrinCheckbox(Mark state, bool isSquare, std::string label, std::function<void()> action,
                               QWidget* parent)
    : ControlButton(parent), state_(state), isSquare_(isSquare), label_(std::move(label)),
      action_(std::move(action)) {
    installAccessibleInterface<TavrinCheckbox, CheckboxAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    // Tab can reach the box, but a mouse click does not take the focus from where it was.
    setFocusPolicy(Qt::TabFocus);
    // Reads the member, since the label parameter has already been moved from.
    setAccessibleName(QString::fromStdString(label_));
    const int side = static_cast<int>(CheckboxLayout::kSize);
    setFixedSize(side, side);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A copy: the action may replace itself or delete the box.
        if (auto action = action_) {
            action();
        }
    });
    // The glyph follows the text scale; colours follow the theme.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
}

// Delegates to the other constructor, so both share one setup.
TavrinCheckbox::TavrinCheckbox(bool isOn, bool isSquare, std::string label, std::function<void()> action,
                               QWidget* parent)
    : TavrinCheckbox(CheckboxLayout::mark(isOn), isSquare, std::move(label), std::move(action), parent) {}

TavrinCheckbox::~TavrinCheckbox() = default;

void TavrinCheckbox::setState(Mark state) {
    // Setting the same mark again neither repaints nor announces anything, so callers may pass it
    // on every update.
    if (state == state_) {
        return;
    }
    state_ = state;
    update();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        // Here the flag means that the checked state changed, not that the box is now checked. It
        // is set when a mark is removed too.
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TavrinCheckbox::setSquare(bool isSquare) {
    isSquare_ = isSquare;
    update();
}

void TavrinCheckbox::setLabel(std::string label) {
    // No repaint is needed, as the label is never drawn.
    label_ = std::move(label);
    setAccessibleName(QString::fromStdString(label_));
}

void TavrinCheckbox::setAction(std::function<void()> action) {
    // When called from inside the running action, this takes effect with the next click, because
    // the current one runs its own copy.
    action_ = std::move(action);
}

QSize TavrinCheckbox::sizeHint() const {
    const int side = static_cast<int>(CheckboxLayout::kSize);
    return {side, side};
}

// Hits use the rounded shape that is painted, not the full rectangle. On a round box a press at
// the corner point (0, 0) therefore misses.
bool TavrinCheckbox::hitButton(const QPoint& pos) const {
    return ControlPainting::roundedShape(QRectF(rect()), CheckboxLayout::cornerRadius(isSquare_))
        .contains(QPointF(pos));
}

void TavrinCheckbox::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const QRectF box(0, 0, CheckboxLayout::kSize, CheckboxLayout::kSize);
    const double radius = CheckboxLayout::cornerRadius(isSquare_);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted from back to front: fill, border, glyph, then the focus ring, so the glyph is not
    // covered by the fill.
    if (const auto fill = CheckboxLayout::fill(theme, state_)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(*fill));
        painter.drawPath(ControlPainting::roundedShape(box, radius));
    }
    if (const auto border = CheckboxLayout::border(theme, state_)) {
        ControlPainting::strokeInside(painter, box, radius, CheckboxLayout::kBorderWidth, toQColor(*border));
    }
    if (const auto glyph = CheckboxLayout::glyph(state_)) {
        // Only the glyph grows with the text scale; the box keeps its size. In a box of 16 a glyph
        // of 10 starts at 8 - 5 = 3 on both axes.
        const double size = CheckboxLayout::kGlyphStyle.scaledSize(ViewEnvironment::textScale(this));
        const QRectF glyphRect(box.center().x() - size / 2, box.center().y() - size / 2, size, size);
        SymbolImage::paint(painter, glyphRect, *glyph, toQColor(CheckboxLayout::glyphColor(theme)));
    }
    if (hasKeyboardFocus()) {
        ControlPainting::focusRing(painter, box, radius, theme);
    }
}
