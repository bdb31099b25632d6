#pragma once

#include "Platform/RunLoop.h"

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>

namespace platform {

// The Qt event loop of the main thread as the program's run loop.
// Construct it on the main thread after the QCoreApplication.
class QtRunLoop final : public QObject, public RunLoop {
    Q_OBJECT

public:
    QtRunLoop();
    ~QtRunLoop() override;

    void post(std::function<void()> work) override;
    TimerId after(double seconds, std::function<void()> work) override;
    TimerId every(double seconds, std::function<void()> work) override;
    TimerId everyCoarse(double seconds, std::function<void()> work) override;
    void cancel(TimerId id) override;
    bool isMainThread() const override;

private:
    TimerId schedule(double seconds, bool repeating, std::function<void()> work, bool coarse = false);

    TimerId nextId_ = 0;
    std::map<TimerId, std::unique_ptr<QTimer>> timers_;
};

} // namespace platform
