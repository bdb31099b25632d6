#pragma once

#include "Platform/Published.h"
#include "Platform/RunLoop.h"

#include <QString>
#include <QWidget>

class PomodoroTimerServiceProtocol;

// The pomodoro's remaining time, "mm:ss" with digits of equal width,
// coloured by the timer's state, at its natural size however little room it
// is offered. It follows the timer itself, tick by tick, so the rest of the
// closed notch is not re-evaluated every second; it is empty, taking no
// room, while the timer is idle. Screen readers hear the state and the
// time. Main thread only; the timer must outlive the view.
class CompactPomodoroTimeObserverView final : public QWidget {
    Q_OBJECT

public:
    explicit CompactPomodoroTimeObserverView(PomodoroTimerServiceProtocol& pomodoroService,
                                             QWidget* parent = nullptr);
    ~CompactPomodoroTimeObserverView() override;

    QString text() const { return text_; }
    bool isEmpty() const { return text_.isEmpty(); }
    QColor color() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    PomodoroTimerServiceProtocol& pomodoroService_;
    QString text_;
    platform::Timer pendingRefresh_;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
