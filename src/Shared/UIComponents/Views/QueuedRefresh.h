#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

// Runs a view's refresh once, back in the event loop, however many changes
// asked for it before then; a refresh run in the meantime settles it. The
// queued run is dropped with the view that owns it.
class QueuedRefresh final {
public:
    QueuedRefresh(QObject* owner, std::function<void()> refresh)
        : owner_(owner), refresh_(std::move(refresh)) {}
    QueuedRefresh(const QueuedRefresh&) = delete;
    QueuedRefresh& operator=(const QueuedRefresh&) = delete;

    void schedule() {
        if (pending_) {
            return;
        }
        pending_ = true;
        QMetaObject::invokeMethod(
            owner_,
            [this] {
                if (pending_) {
                    refresh_();
                }
            },
            Qt::QueuedConnection);
    }

    // Called at the start of every refresh, so that a queued one does not
    // run it again.
    void settle() { pending_ = false; }

private:
    QObject* owner_;
    std::function<void()> refresh_;
    bool pending_ = false;
};
