#pragma once

#include "Platform/Published.h"

#include <QWidget>

#include <optional>

class CaffeineHardwareService;
class PlainTextBlock;
class SymbolImage;
class TavrinActionCenter;
class TavrinBadge;
class TavrinSecondaryButton;
class TavrinToggle;

// The first row of the hub's home page: the greeting and a status line on
// the left (with a chip while the machine is kept awake), the keep-awake
// button and the lock button on the right. Keep-awake and locking go
// through the action center; the header only shows the state the keep-awake
// service publishes, and redraws only what that state touches. Locking
// needs no permission on this desktop, so the lock button always locks.
// Main thread only; the services must outlive the header.
class HubHomeHeader final : public QWidget {
    Q_OBJECT
public:
    HubHomeHeader(CaffeineHardwareService& caffeine, TavrinActionCenter& actions, QWidget* parent = nullptr);
    ~HubHomeHeader() override;

    // What the home page counts; each redraws the status line only.
    void setActiveCount(int count);
    void setFreeDiskGB(std::optional<double> gigabytes);
    // The greeting for this hour; the page sets it on each refresh.
    void setHour(int hour);

    QString greetingText() const;
    QString statusText() const;
    bool showsAwakeChip() const;
    TavrinBadge* awakeChip() const { return chip_; }
    QWidget* keepAwakeButton() const { return keepAwake_; }
    SymbolImage* keepAwakeSymbol() const { return cup_; }
    TavrinToggle* keepAwakeToggle() const { return toggle_; }
    TavrinSecondaryButton* lockButton() const { return lock_; }

private:
    void refreshStatus();
    void applyKeepAwake();
    void applyTheme();

    CaffeineHardwareService& caffeine_;
    TavrinActionCenter& actions_;
    int activeCount_ = 0;
    std::optional<double> freeDiskGB_;
    std::optional<int> hour_;
    PlainTextBlock* greeting_ = nullptr;
    PlainTextBlock* status_ = nullptr;
    TavrinBadge* chip_ = nullptr;
    QWidget* keepAwake_ = nullptr;
    SymbolImage* cup_ = nullptr;
    PlainTextBlock* keepAwakeTitle_ = nullptr;
    TavrinToggle* toggle_ = nullptr;
    TavrinSecondaryButton* lock_ = nullptr;
    platform::Subscription keepAwakeSubscription_;
    platform::Subscription environment_;
};
