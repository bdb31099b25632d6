/*
 * Lays out the timer hero (a ring with the time, the task details, the controls and a glow) and
 * keeps it in step with one stored set of values. setValues() compares new values with the stored
 * ones and runs either applyClock(), for a mere tick, or the full apply(); a theme change also
 * runs apply(). The main button and the Space key end in the same toggle action. Space is caught
 * by a filter on the whole application, which first works out from the focus whether another
 * widget needs the key.
 */
#include "Features/Focus/Views/FocusHeroView.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinShadowEffect.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr TavrinTextStyle kTimeStyle = TavrinTextStyle::display(42);
constexpr TavrinTextStyle kTitleStyle = TavrinTextStyle::display(22);
constexpr int kBarWidth = 24;
constexpr int kBarHeight = 7;
constexpr int kBarSpacing = 5;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The opacity scales the alpha the colour already has, so a translucent theme colour gets fainter
// still.
QColor withAlpha(const TavrinRGB& color, double opacity) {
    QColor c = toQColor(color);
    c.setAlphaF(static_cast<float>(c.alphaF() * opacity));
    return c;
}

} // namespace

// The linked task's blocks: capsules of 24 × 7, five apart.
class FocusHeroView::BlockBars final : public QWidget {
    Q_OBJECT

public:
    explicit BlockBars(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Equal colours return early, without a resize or repaint. There is one gap fewer than bars:
    // four bars take 4 × 24 + 3 × 5 = 111. Zero is handled apart, as the formula would give a
    // width of -5.
    void setColors(std::vector<QColor> colors) {
        if (colors == colors_) {
            return;
        }
        colors_ = std::move(colors);
        const int count = static_cast<int>(colors_.size());
        setFixedSize(count > 0 ? count * kBarWidth + (count - 1) * kBarSpacing : 0, kBarHeight);
        update();
    }
    const std::vector<QColor>& colors() const { return colors_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (std::size_t i = 0; i < colors_.size(); ++i) {
            const QRectF rect(static_cast<double>(i) * (kBarWidth + kBarSpacing), 0, kBarWidth, kBarHeight);
            QPainterPath capsule;
            // A radius of half the height, 3.5, makes the ends full half circles.
            capsule.addRoundedRect(rect, kBarHeight / 2.0, kBarHeight / 2.0);
            painter.fillPath(capsule, colors_[i]);
        }
    }

private:
    std::vector<QColor> colors_;
};

FocusHeroView::FocusHeroView(Values values, Action toggle, Action skip, Action reset, bool handlesShortcuts,
                             QWidget* parent)
    : QWidget(parent), values_(std::move(values)), toggleAction_(std::move(toggle)),
      skipAction_(std::move(skip)), resetAction_(std::move(reset)), handlesShortcuts_(handlesShortcuts) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(28);

    ringFrame_ = new QWidget(content);
    ringFrame_->setFixedSize(kRingSide, kRingSide);
    // The ring is placed by hand and fills the frame, while the time and state sit in the frame's
    // layout and so lie over it. It is created before them because Qt stacks later siblings on
    // top.
    ring_ = new TavrinRing(0, TavrinRingPhase::idle, 10.0, ringFrame_);
    ring_->setGeometry(0, 0, kRingSide, kRingSide);
    auto* ringText = new QVBoxLayout(ringFrame_);
    ringText->setContentsMargins(0, 0, 0, 0);
    ringText->setSpacing(6);
    // This stretch and its twin below the eyebrow hold the two texts in the vertical middle of the
    // ring.
    ringText->addStretch(1);
    time_ = new PlainTextBlock({}, kTimeStyle, {}, ringFrame_);
    time_->setLineLimit(1);
    time_->setAlignment(Qt::AlignHCenter);
    ringText->addWidget(time_, 0, Qt::AlignHCenter);
    stateEyebrow_ = new TavrinEyebrow({}, std::nullopt, ringFrame_);
    ringText->addWidget(stateEyebrow_, 0, Qt::AlignHCenter);
    ringText->addStretch(1);
    row->addWidget(ringFrame_, 0, Qt::AlignVCenter);

    auto* details = new QVBoxLayout;
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(12);
    detailEyebrow_ = new TavrinEyebrow({}, std::nullopt, content);
    details->addWidget(detailEyebrow_);
    title_ = new PlainTextBlock({}, kTitleStyle, {}, content);
    title_->setLineLimit(2);
    details->addWidget(title_);

    // A widget and not a bare layout, so that apply() can hide the bars and their label together.
    blocksRow_ = new QWidget(content);
    auto* blocks = new QHBoxLayout(blocksRow_);
    blocks->setContentsMargins(0, 0, 0, 0);
    blocks->setSpacing(10);
    bars_ = new BlockBars(blocksRow_);
    blocks->addWidget(bars_, 0, Qt::AlignVCenter);
    blocksLabel_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, blocksRow_);
    blocks->addWidget(blocksLabel_, 1, Qt::AlignVCenter);
    details->addWidget(blocksRow_);
    hint_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, content);
    details->addWidget(hint_);

    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(0, 4, 0, 0);
    controls->setSpacing(8);
    // The title and symbol are left open here, as they depend on the timer state and are set in
    // apply(). The three buttons look up their action at the moment of the press, so setActions()
    // can replace it at any time, and an empty action does nothing.
    primary_ = new TavrinPrimaryButton(
        std::nullopt, std::nullopt, false, false, 40.0,
        [this] {
            if (toggleAction_) {
                toggleAction_();
            }
        },
        content);
    skip_ = new TavrinIconButton(
        QStringLiteral("forward.end.fill"), qs(loc("focus.timer.skip")), false, false, 40.0, std::nullopt,
        [this] {
            if (skipAction_) {
                skipAction_();
            }
        },
        content);
    reset_ = new TavrinIconButton(
        QStringLiteral("arrow.counterclockwise"), qs(loc("focus.timer.reset")), false, false, 40.0,
        std::nullopt,
        [this] {
            if (resetAction_) {
                resetAction_();
            }
        },
        content);
    controls->addWidget(primary_);
    controls->addWidget(skip_);
    controls->addWidget(reset_);
    controls->addStretch(1);
    details->addLayout(controls);
    cycle_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, content);
    details->addWidget(cycle_);
    row->addLayout(details, 1);

    card_ = new TavrinPageCard(24, content, this);
    // The countdown ticks inside the card every second: its glow is blurred
    // once, not at every tick.
    shadow_ = new TavrinShadowEffect(card_);
    shadow_->setBlurRadius(26 * 2);
    shadow_->setOffset(QPointF(0, 10));
    card_->setGraphicsEffect(shadow_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    if (handlesShortcuts_) {
        // Key presses go to whichever widget has the focus, often one outside this view, so the
        // filter has to sit on the application to see them.
        qApp->installEventFilter(this);
    }
    // apply() uses the ring, texts, buttons and shadow without checks, so this must stay below
    // their creation.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            apply();
        }
    });
    apply();
}

FocusHeroView::~FocusHeroView() {
    // Taken out before the members are destroyed, so that no further application event runs
    // through eventFilter() on a half-destroyed view.
    if (handlesShortcuts_) {
        qApp->removeEventFilter(this);
    }
}

// Equal values do nothing. Going from "24:59" to "24:58" with a new progress takes the short path;
// if the state or task changes in the same call, everything is set again.
void FocusHeroView::setValues(Values values) {
    if (values == values_) {
        return;
    }
    // A running block's second moves only its clock: everything else stays
    // as it was set and drawn.
    Values rest = values;
    // The copy gets the old time and progress, so if it then equals the stored values, nothing but
    // those two differed. Another value that moves with each tick would have to be added both here
    // and in applyClock(), or each tick would run the full apply().
    rest.time = values_.time;
    rest.progress = values_.progress;
    const bool onlyTheClock = rest == values_;
    // Stored before either branch runs, since both read values_ and not the argument.
    values_ = std::move(values);
    if (onlyTheClock) {
        applyClock();
    } else {
        apply();
    }
}

// Runs on its own for a tick and as a part of apply(). Whatever shows the time or progress belongs
// here, or it would stand still between full updates.
void FocusHeroView::applyClock() {
    ring_->setProgress(values_.progress);
    time_->setText(qs(values_.time));
    ringFrame_->setAccessibleDescription(qs(loc("hub.focus.remaining", values_.time)));
}

// No redraw is needed: nothing on screen depends on the actions.
void FocusHeroView::setActions(Action toggle, Action skip, Action reset) {
    toggleAction_ = std::move(toggle);
    skipAction_ = std::move(skip);
    resetAction_ = std::move(reset);
}

std::vector<QColor> FocusHeroView::barColors() const {
    return bars_->colors();
}

// The effect keeps a colour even while disabled, so the enabled flag is asked first; outside a
// work state there is no glow to report.
std::optional<QColor> FocusHeroView::shadowColor() const {
    if (!shadow_->isEnabled()) {
        return std::nullopt;
    }
    return shadow_->color();
}

// Sets every part from values_ and the current theme, including those that did not change, so it
// can be called at any time after construction.
void FocusHeroView::apply() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto& v = values_;
    const bool isWork = v.state.isWork();
    const QString stateTitle = qs(v.state.localizedTitle());

    ring_->setPhase(FocusHeroModel::ringPhase(v.state));
    applyClock();
    time_->setColor(theme.textPrimary());
    stateEyebrow_->setText(stateTitle);
    // The accent marks a work state. In other states the eyebrow is given no colour from here.
    stateEyebrow_->setCallerColor(isWork ? std::optional(theme.accentText()) : std::nullopt);
    ringFrame_->setAccessibleName(stateTitle);

    detailEyebrow_->setText(qs(loc(v.taskTitle ? "focus.hero.task" : "focus.hero.intention")));
    detailEyebrow_->setCallerColor(isWork ? std::optional(theme.accentText()) : std::nullopt);
    const auto primaryTitle = FocusHeroModel::primaryTitle(v);
    title_->setText(qs(primaryTitle.text));
    // A fallback text is dimmed to set it apart from a real task title or intention.
    title_->setColor(primaryTitle.isFallback ? theme.textSecondary() : theme.textPrimary());
    // The title is the user's own text: a tooltip would take "<b>…" for markup.
    title_->setToolTip(plainToolTip(qs(primaryTitle.text)));

    if (v.blocks) {
        std::vector<QColor> colors;
        for (int i = 0; i < FocusHeroModel::barCount(*v.blocks); ++i) {
            switch (FocusHeroModel::barFill(i, *v.blocks, v.state)) {
            case FocusHeroModel::BarFill::accent:
                colors.push_back(toQColor(theme.accent()));
                break;
            case FocusHeroModel::BarFill::accentSoft:
                colors.push_back(toQColor(theme.accentSoft()));
                break;
            case FocusHeroModel::BarFill::track:
                colors.push_back(toQColor(theme.track()));
                break;
            }
        }
        // Without blocks this is skipped and the bars keep their former colours, which goes unseen
        // because the row is hidden just below.
        bars_->setColors(std::move(colors));
        blocksLabel_->setText(qs(FocusHeroModel::blocksLabel(*v.blocks)));
        blocksLabel_->setColor(FocusHeroModel::blocksLabelIsWarning(*v.blocks) ? theme.warningText()
                                                                               : theme.textSecondary());
    }
    blocksRow_->setVisible(v.blocks.has_value());
    // The hint shows when nothing describes the session: a task title, an intention or a block
    // count is enough to hide it.
    const bool showsHint = !v.blocks && !v.taskTitle && !v.intention;
    hint_->setText(qs(loc("focus.now.none")));
    hint_->setColor(theme.textSecondary());
    hint_->setVisible(showsHint);

    primary_->setTitle(qs(loc(FocusHeroModel::primaryTitleKey(v.state))));
    // The symbol's length is passed along with its data, so the conversion does not rely on a
    // terminating zero.
    primary_->setSystemImage(
        QString::fromUtf8(FocusHeroModel::primarySymbol(v.state).data(),
                          static_cast<qsizetype>(FocusHeroModel::primarySymbol(v.state).size())));
    // An idle timer has no session to skip or reset.
    skip_->setEnabled(!v.state.isIdle());
    reset_->setEnabled(!v.state.isIdle());
    cycle_->setText(qs(loc("focus.hero.cycle", v.cycleIndex, v.cycleLength)));
    cycle_->setColor(theme.textTertiary());

    // The glow belongs to work states. The colour is set in the others too, so it already fits the
    // theme when the effect is switched on.
    shadow_->setEnabled(isWork);
    shadow_->setColor(withAlpha(theme.liveGlow(), 0.55));
}

// Sorts whatever would receive the keyboard into the kinds that spaceTogglesTimer() decides on.
// The order of the tests matters: popups come before the focus widget, and text fields before
// scroll areas, because QTextEdit and QPlainTextEdit are scroll areas themselves and would
// otherwise count as `other`.
FocusHeroModel::FocusHolder FocusHeroView::focusHolder() {
    using FocusHeroModel::FocusHolder;
    // An open popup takes the keyboard input even when the focus widget belongs to the window
    // beneath, so it is asked first.
    if (QApplication::activePopupWidget() != nullptr) {
        return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr ? FocusHolder::menu
                                                                                  : FocusHolder::popover;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return FocusHolder::nothing;
    }
    if (qobject_cast<QMenu*>(focus) != nullptr) {
        return FocusHolder::menu;
    }
    // Qt::Popup is made of several bits and includes the one for Qt::Window. A test for a nonzero
    // result would therefore match ordinary windows too; comparing with the full value does not.
    if ((focus->window()->windowFlags() & Qt::Popup) == Qt::Popup) {
        return FocusHolder::popover;
    }
    if (qobject_cast<QLineEdit*>(focus) != nullptr || qobject_cast<QTextEdit*>(focus) != nullptr ||
        qobject_cast<QPlainTextEdit*>(focus) != nullptr ||
        qobject_cast<QAbstractSpinBox*>(focus) != nullptr || qobject_cast<QComboBox*>(focus) != nullptr) {
        return FocusHolder::textInput;
    }
    // A scrolling column does nothing with Space, though Qt gives every
    // scroll area a click focus (text fields are scroll areas too: above).
    if (qobject_cast<QAbstractScrollArea*>(focus) != nullptr) {
        return FocusHolder::other;
    }
    // Buttons, boxes, switches and segmented controls press on Space; so
    // does any widget that asks for keyboard focus from the Tab key.
    if (qobject_cast<QAbstractButton*>(focus) != nullptr || (focus->focusPolicy() & Qt::TabFocus) != 0) {
        // Qt::StrongFocus contains the Tab bit and lands here, while a widget with Qt::ClickFocus
        // alone falls through to `other`.
        return FocusHolder::spaceControl;
    }
    return FocusHolder::other;
}

// Returns true, which stops the key, when Space is meant for the timer; other events go on
// untouched. The cheap tests on type and key come first because every event of the application
// passes through here.
bool FocusHeroView::eventFilter(QObject* watched, QEvent* event) {
    // The filter also sees objects that are not widgets, such as native window objects. The cast
    // to QWidget further down relies on their being turned away here.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Space with Shift, Ctrl or another modifier is left to the widgets.
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier) {
        return QWidget::eventFilter(watched, event);
    }
    auto* target = static_cast<QWidget*>(watched);
    // Each key press reaches the filter once per receiver on its way up;
    // only the window's own delivery (no focus) or the focus widget's counts.
    const bool isDelivery = target == QApplication::focusWidget() ||
                            (QApplication::focusWidget() == nullptr && target->isWindow());
    // The key must be pressed in this view's own window and while the view is visible, so Space in
    // a dialog or on another page does not reach the timer.
    if (!isDelivery || target->window() != window() || !isVisible()) {
        return QWidget::eventFilter(watched, event);
    }
    if (!FocusHeroModel::spaceTogglesTimer(focusHolder())) {
        return QWidget::eventFilter(watched, event);
    }
    // Holding Space down toggles once. The repeats are still swallowed by the return below, so
    // they do not reach the focused widget as stray key presses.
    if (!key->isAutoRepeat() && toggleAction_) {
        toggleAction_();
    }
    return true;
}

#include "FocusHeroView.moc"
