#pragma once

#include "Platform/Screens.h"

#include <QObject>
#include <filesystem>

class QScreen;

namespace platform {

// The screens Qt knows. Under X11 (XWayland included) each screen's number is
// its RandR output. Its identity and name come from the monitor's EDID (the
// output's RandR property, else the kernel's copy under `drmRoot`), so a
// monitor keeps both on another port; see DisplayIdentity. Linux screens
// have no camera housing, so the safe area is 0 and there are no auxiliary
// areas. Construct on the main thread after the QGuiApplication.
class QtScreens final : public QObject, public Screens {
    Q_OBJECT

public:
    explicit QtScreens(std::filesystem::path drmRoot = "/sys/class/drm");

    std::vector<ScreenDescription> screens() const override;
    std::optional<Rect> mainScreenFrame() const override;
    // A burst of Qt screen signals (a screen added with its geometry, say)
    // reaches observers as one call on the next turn of the event loop.
    Subscription observeChanges(std::function<void()> handler) override;

private:
    void watch(QScreen* screen);
    void scheduleChange();

    std::filesystem::path drmRoot_;
    Subject<Signal> changes_;
    bool changePending_ = false;
};

} // namespace platform
