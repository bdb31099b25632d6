#pragma once

#include <QAccessible>
#include <mutex>

// Gives every `Widget` the accessibility interface `Interface` (constructed
// from the widget), by a factory installed once per process.
template <class Widget, class Interface> void installAccessibleInterface() {
    static std::once_flag once;
    std::call_once(once, [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* widget = dynamic_cast<Widget*>(object)) {
                return new Interface(widget);
            }
            return nullptr;
        });
    });
}

// Focus that came from the keyboard: the only focus the controls draw a ring for.
inline bool isKeyboardFocusReason(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}
