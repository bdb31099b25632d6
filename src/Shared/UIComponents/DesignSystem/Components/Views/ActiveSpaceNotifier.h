#pragma once

#include "Core/Architecture/Installation.h"

#include <QObject>

// Tells animated views that the user switched to another workspace, after
// which the window server may have frozen their animations. The composition
// root creates one and a workspace watcher (or nothing, where none exists)
// calls notifyActiveSpaceChanged(). Main thread only.
class ActiveSpaceNotifier final : public QObject {
    Q_OBJECT
public:
    explicit ActiveSpaceNotifier(QObject* parent = nullptr);
    ~ActiveSpaceNotifier() override;

    // The instance the composition root installed, or nullptr.
    static ActiveSpaceNotifier* shared();
    // Until the installation goes away, or the notifier does.
    [[nodiscard]] static Installation install(ActiveSpaceNotifier& notifier);

    void notifyActiveSpaceChanged() { Q_EMIT activeSpaceChanged(); }

Q_SIGNALS:
    void activeSpaceChanged();
};
