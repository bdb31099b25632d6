#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

// One running copy per user session. The first start listens on a local
// socket in the user's runtime folder; a later start finds it, asks the
// running copy to "reopen" and ends. Only processes of the same user are
// heard. Main thread only.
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
    };

    // `socketPath` is where the copies meet; see defaultSocketPath().
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    Claim claim();
    // Called on the main thread for every "reopen" a later start sends.
    void setOnReopen(std::function<void()> handler) { onReopen_ = std::move(handler); }

    // `$XDG_RUNTIME_DIR/tavrin/instance`, or a private folder of this user
    // under the temporary folder when there is no runtime folder.
    static QString defaultSocketPath();

private:
    bool askRunningCopyToReopen() const;
    bool listen();
    void accept();

    QString socketPath_;
    QLocalServer* server_ = nullptr;
    std::function<void()> onReopen_;
};
