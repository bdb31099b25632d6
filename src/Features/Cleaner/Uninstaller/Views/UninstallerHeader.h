#pragma once

#include "Features/Cleaner/Uninstaller/Models/UninstallerScreen.h"
#include "Platform/Published.h"

#include <QWidget>
#include <cstddef>
#include <functional>

class PlainTextBlock;
class QHBoxLayout;
class TavrinIconButton;
class UninstallerSpinner;
template <class Value> class TavrinSegmentedControl;

// The screen's top row: what the screen is for, the choice between the
// applications and the orphans (with their count), and the refresh button,
// or the spinner while the service loads. Main thread only.
class UninstallerHeader final : public QWidget {
    Q_OBJECT

public:
    UninstallerHeader(std::function<void(UninstallerScreen::Mode)> chooseMode, std::function<void()> refresh,
                      QWidget* parent = nullptr);
    ~UninstallerHeader() override;

    void setState(UninstallerScreen::Mode mode, std::size_t orphans, bool isLoading, bool canRefresh);

    PlainTextBlock* subtitle() const { return subtitle_; }
    TavrinSegmentedControl<UninstallerScreen::Mode>* modeControl() const { return mode_; }
    TavrinIconButton* refreshButton() const { return refresh_; }
    UninstallerSpinner* refreshSpinner() const { return spinner_; }

private:
    void buildMode(UninstallerScreen::Mode mode, std::size_t orphans);
    void applyTheme();

    std::function<void(UninstallerScreen::Mode)> chooseMode_;
    QHBoxLayout* row_;
    PlainTextBlock* subtitle_;
    TavrinSegmentedControl<UninstallerScreen::Mode>* mode_ = nullptr;
    std::size_t orphans_ = 0;
    TavrinIconButton* refresh_;
    UninstallerSpinner* spinner_;
    platform::Subscription environment_;
};
