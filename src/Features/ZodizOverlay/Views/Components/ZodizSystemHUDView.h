#pragma once

#include "Platform/Published.h"
#include "Shared/Models/SystemHUDEvent.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class ControlAnimator;
class FrameClock;
class SystemHUDServiceProtocol;
class TavrinProgressBar;
class ZodizContentReveal;

// The notch's volume or brightness row for the event the HUD service holds:
// a round symbol, a level bar and the level in percent. A click on the
// speaker of a volume row toggles mute; nothing else takes input. Without an
// event it draws nothing and asks for no room; when an event arrives the
// row pops in, growing from 95 % as it fades in (a fade alone with reduced
// motion). Reads the theme and the text
// scale from the view environment. Main thread only; the service must
// outlive the view.
class ZodizSystemHUDView final : public QWidget {
    Q_OBJECT

public:
    explicit ZodizSystemHUDView(SystemHUDServiceProtocol& hudService, QWidget* parent = nullptr);
    ~ZodizSystemHUDView() override;

    // What the row shows now, for tests and assistive technologies.
    QString percentText() const;
    QString symbolName() const;
    QWidget* iconButton() const;
    TavrinProgressBar* levelBar() const { return bar_; }
    QRectF iconRect() const;
    QRectF percentRect() const;
    // The row is still popping in.
    bool isAppearing() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Icon;

    void present(const std::optional<SystemHUDEvent>& event);
    void restyle();
    void placeChildren();
    void appear();
    void stepAppearance();

    SystemHUDServiceProtocol& hudService_;
    std::optional<SystemHUDEvent> event_;
    Icon* icon_ = nullptr;
    TavrinProgressBar* bar_ = nullptr;
    std::unique_ptr<FrameClock> clock_;
    std::unique_ptr<ControlAnimator> appearance_;
    QPointer<ZodizContentReveal> pop_;
    platform::Subscription frames_;
    platform::Subscription events_;
    platform::Subscription environment_;
};
