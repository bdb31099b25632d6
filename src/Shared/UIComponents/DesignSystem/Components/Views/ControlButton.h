#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QString>

// A control that acts as a button: Space (Qt's own) and Enter activate it, a
// held key does not repeat it, and it knows whether its focus came from the
// keyboard, the only focus a focus ring is drawn for.
//
// Its caption is kept here, never in QAbstractButton's own text: that one
// reads an `&` as a mnemonic, grabs a window-wide Alt+key for it (a row
// titled "R&D" would run on Alt+D), announces that key to screen readers and
// drops the `&` from the name they read. Callers' texts are data, so the
// caption is shown and read letter for letter and no button has a mnemonic.
class ControlButton : public QAbstractButton {
    Q_OBJECT

public:
    using QAbstractButton::QAbstractButton;

    // These hide QAbstractButton's: through a QAbstractButton pointer the
    // text reads empty.
    QString text() const { return caption_; }
    // Also what assistive tools read.
    void setText(const QString& text) {
        caption_ = text;
        setAccessibleName(text);
        updateGeometry();
        update();
    }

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
    QString caption_;
    bool keyboardFocus_ = false;
};
