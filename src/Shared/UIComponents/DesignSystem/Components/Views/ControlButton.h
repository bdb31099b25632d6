#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>

// A control that acts as a button: Space (Qt's own) and Enter activate it, a
// held key does not repeat it, and it knows whether its focus came from the
// keyboard, the only focus a focus ring is drawn for.
class ControlButton : public QAbstractButton {
    Q_OBJECT

public:
    using QAbstractButton::QAbstractButton;

protected:
    bool hasKeyboardFocus() const { return keyboardFocus_ && hasFocus(); }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            if (!event->isAutoRepeat()) {
                click();
            }
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        keyboardFocus_ = isKeyboardFocusReason(event->reason());
        QAbstractButton::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        keyboardFocus_ = false;
        QAbstractButton::focusOutEvent(event);
        update();
    }

private:
    bool keyboardFocus_ = false;
};
