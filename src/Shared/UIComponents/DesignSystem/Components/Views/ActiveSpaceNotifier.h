#pragma once

#include "Core/Architecture/SharedInstance.h"

#include <QObject>

// Tells animated views that the user switched to another workspace, after
// which the window server may have frozen their animations. The composition
// root creates one and a workspace watcher (or nothing, where none exists)
// calls notifyActiveSpaceChanged(). Main thread only.
class ActiveSpaceNotifier final : public QObject, public SharedInstance<ActiveSpaceNotifier> {
    Q_OBJECT
public:
    explicit ActiveSpaceNotifier(QObject* parent = nullptr) : QObject(parent) {}

    void notifyActiveSpaceChanged() { Q_EMIT activeSpaceChanged(); }

Q_SIGNALS:
    void activeSpaceChanged();
};
