#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <sys/types.h>

class QSocketNotifier;

// One running copy per user session. The running copy holds a lock file for
// its whole life and listens on a local socket beside it, in a private folder
// of this user; a later start finds the lock taken, asks the running copy
// through the socket to "reopen" and ends. Only processes of the same user
// are heard. Main thread only.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        // This process is the running copy now.
        primary,
        // Another copy runs and was asked to reopen; this one should end.
        handedOver,
        // Neither: the socket could not be made. The program still runs, alone
        // in all likelihood, but a second start will not find it.
        unavailable,
        // Another copy holds the instance but does not answer; this one must
        // not run beside it.
        unreachable,
        // A signal asked this start to end while it waited for the running copy.
        interrupted,
    };

    // A connection has this long to send its request, and no more than this
    // many are open at once: idle ones never use up the descriptors.
    static constexpr std::chrono::milliseconds kConnectionDeadline{2000};
    static constexpr int kMaxConnections = 16;
    // How long a later start keeps trying to reach the running copy, which
    // may be busy, or starting and not yet listening.
    static constexpr std::chrono::milliseconds kHandOverDeadline{6000};

    // `socketPath` is where the copies meet; see defaultSocketPath().
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // `interrupted` is asked between attempts: true ends the wait for a
    // running copy that is slow to answer.
    Claim claim(std::function<bool()> interrupted = {});
    // Called on the main thread for every "reopen" a later start sends.
    void setOnReopen(std::function<void()> handler) { onReopen_ = std::move(handler); }

    // `$XDG_RUNTIME_DIR/tavrin/instance`. Without a runtime folder, a folder
    // of this user's in the temporary folder, or in the cache folder when the
    // temporary one is not private to this user (someone else made it first).
    // Every start walks the same places, so they all meet in the same one.
    // Makes the folder; empty when none will do.
    static QString defaultSocketPath();

private:
    class Connection;
    enum class Lock { taken, heldElsewhere, failed };
    enum class Attempt { delivered, noSocket, refused, busy };

    Lock takeLock();
    Attempt askRunningCopyToReopen(std::chrono::steady_clock::time_point deadline) const;
    Attempt handOver(std::chrono::steady_clock::time_point deadline,
                     const std::function<bool()>& interrupted) const;
    bool removeStaleSocket() const;
    bool listen();
    void acceptPending();
    void reopenRequested();

    QString socketPath_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    // The socket file this copy made, so that only that one is removed at the end.
    dev_t socketDevice_ = 0;
    ino_t socketInode_ = 0;
    std::unique_ptr<QSocketNotifier> listenNotifier_;
    int openConnections_ = 0;
    bool refusing_ = false;
    bool acceptFailing_ = false;
    std::function<void()> onReopen_;
};
