#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

// Turns SIGTERM, SIGINT and SIGHUP into a call on the main thread, so that a
// logout or a kill runs the same ordered shutdown as a quit. A signal that
// was ignored when the program started (SIGHUP under `nohup`, SIGINT in the
// background of a script) stays ignored. Made before anything that must be
// undone at the end exists, so that from then on every signal ends the
// program in order; one that arrives before the event loop runs is handled
// as soon as it does.
class UnixSignalWatcher final : public QObject {
    Q_OBJECT

public:
    explicit UnixSignalWatcher(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    ~UnixSignalWatcher() override;

    bool isInstalled() const { return notifier_ != nullptr; }
    // Whether a signal came that the event loop has not handled yet: asked by
    // work that runs before the loop does, so that it can stop early.
    bool hasPendingSignal() const;

private:
    void handleReadable();

    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
    // What each handled signal did before, put back at the end.
    std::vector<std::pair<int, struct sigaction>> previous_;
};
