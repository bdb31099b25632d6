#pragma once

#include "Platform/Published.h"

#include <QAbstractButton>

// One quick choice of the presets row: "25/5" style minutes, raised on the
// `controlOn` fill while it is the timer's configuration (with a faint
// shadow in the light appearance). Checked while active, which assistive
// tools read as selected. Its tool tip is plain text. Main thread only.
class ZodizPomodoroPresetButton final : public QAbstractButton {
    Q_OBJECT

public:
    ZodizPomodoroPresetButton(int workMinutes, int breakMinutes, QWidget* parent = nullptr);
    ~ZodizPomodoroPresetButton() override;

    int workMinutes() const { return work_; }
    int breakMinutes() const { return break_; }
    bool isActive() const { return isChecked(); }
    void setActive(bool active);
    // The label's colour as drawn now.
    QColor labelColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTexts();

    int work_;
    int break_;
    platform::Subscription environment_;
};
