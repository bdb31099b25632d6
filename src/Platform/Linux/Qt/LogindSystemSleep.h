#pragma once

#include "Platform/SystemSleep.h"

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <string>

namespace platform {

// System sleep through logind on the system bus: a delay inhibitor
// ("sleep", mode "delay") held while wanted, and the manager's
// PrepareForSleep signal. On PrepareForSleep(true) the handler runs first,
// then the inhibitor's descriptor is closed, which lets the suspend go on;
// on PrepareForSleep(false) it is taken again if still wanted.
//
// Taking the inhibitor is an asynchronous call with a bounded timeout; an
// answer that arrives once it is no longer wanted (or while the system
// sleeps) is closed at once. No bus or no logind is logged once and then
// nothing is held. Main thread only.
class LogindSystemSleep final : public QObject, public SystemSleep {
    Q_OBJECT

public:
    static constexpr const char* kService = "org.freedesktop.login1";
    static constexpr const char* kPath = "/org/freedesktop/login1";
    static constexpr const char* kInterface = "org.freedesktop.login1.Manager";
    static constexpr const char* kWho = "Tavrin";
    static constexpr int kCallTimeoutMs = 3000;

    // `reason` is what the desktop's lists of inhibitors show the user.
    explicit LogindSystemSleep(QDBusConnection systemBus = QDBusConnection::systemBus(),
                               std::string reason = kWho);
    ~LogindSystemSleep() override;

    void setWillSleepHandler(std::function<void()> willSleep) override;
    void setSleepDelayWanted(bool wanted) override;

    // Whether an inhibitor descriptor is held right now.
    bool isHolding() const { return inhibitor_ >= 0; }

private Q_SLOTS:
    void onPrepareForSleep(bool start);

private:
    void take();
    void release();
    void logUnavailableOnce(const std::string& why);

    QDBusConnection bus_;
    std::string reason_;
    std::function<void()> willSleep_;
    bool wanted_ = false;
    bool asleep_ = false;
    // Set while a request for the inhibitor is on its way.
    bool taking_ = false;
    bool saidUnavailable_ = false;
    // The inhibitor: the suspend waits until this descriptor is closed.
    int inhibitor_ = -1;
};

} // namespace platform
