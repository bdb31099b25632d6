/*
 * Keeps a cached copy of the timer's text and paints it. Signals from the timer lead to one
 * refresh method, which updates the cache, the accessible name and the layout; size and painting
 * then work from the cache, while the colour is read from the timer's state when it is needed. An
 * empty cache stands for nothing to show.
 */
#include "Features/ZodizOverlay/Views/Components/CompactPomodoroTimeObserverView.h"

#include "Features/Focus/Services/PomodoroTimerServiceProtocol.h"
#include "Features/ZodizOverlay/ViewModels/CompactPomodoroRules.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace Rules = CompactPomodoroRules;

CompactPomodoroTimeObserverView::CompactPomodoroTimeObserverView(
    PomodoroTimerServiceProtocol& pomodoroService, QWidget* parent)
    : QWidget(parent), pomodoroService_(pomodoroService) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        // A changed environment can alter the font and the colour but not the text, so measuring
        // and painting again is enough.
        updateGeometry();
        update();
    });
    subscriptions_.add(
        pomodoroService_.currentState().subscribe([this](const PomodoroState&) { refresh(); }));
    // The timer tells before it changes (and at every tick): read it once
    // the change is made, one read however many signals came meanwhile.
    subscriptions_.add(pomodoroService_.objectWillChange().subscribe([this](const platform::Signal&) {
        if (!pendingRefresh_.isScheduled()) {
            pendingRefresh_ = platform::Timer::after(ViewTiming::runLoop(), 0, [this] { refresh(); });
        }
    }));
}

CompactPomodoroTimeObserverView::~CompactPomodoroTimeObserverView() = default;

void CompactPomodoroTimeObserverView::refresh() {
    const auto state = pomodoroService_.currentState().get();
    const QString text =
        Rules::showsTime(state) ? QString::fromStdString(pomodoroService_.formattedTime()) : QString();
    // Set on every refresh, since the state it speaks of can change while the digits stay the
    // same.
    setAccessibleName(text.isEmpty() ? QString()
                                     : QString::fromStdString(Rules::timeAccessibilityLabel(
                                           state, pomodoroService_.formattedTime())));
    if (text != text_) {
        text_ = text;
        // The size hint depends on the text, so the layout has to ask for it again.
        updateGeometry();
    }
    // Repaints even for an unchanged text, because a new state may bring another colour.
    update();
}

QColor CompactPomodoroTimeObserverView::color() const {
    return toQColor(Rules::timeColor(ViewEnvironment::theme(this), pomodoroService_.currentState().get()));
}

QSize CompactPomodoroTimeObserverView::sizeHint() const {
    if (text_.isEmpty()) {
        // Zero in both directions lets the layout close the gap; the minimum size hint follows it.
        return {0, 0};
    }
    const QFontMetricsF metrics(tavrinFont(this, Rules::kTimeStyle));
    // Rounded up so that a fraction of a pixel is not cut off: a width of 31.2 asks for 32.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))),
            static_cast<int>(std::ceil(metrics.height()))};
}

void CompactPomodoroTimeObserverView::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Must be the same font that sizeHint measures, or the text would no longer fit its widget.
    painter.setFont(tavrinFont(this, Rules::kTimeStyle));
    painter.setPen(color());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text_);
}
