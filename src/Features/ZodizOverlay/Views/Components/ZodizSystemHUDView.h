#pragma once

#include "Platform/Published.h"
#include "Shared/Models/SystemHUDEvent.h"

#include <QWidget>
#include <optional>

class SystemHUDServiceProtocol;
class TavrinProgressBar;

// The notch's volume or brightness row for the event the HUD service holds:
// a round symbol, a level bar and the level in percent. A click on the
// speaker of a volume row toggles mute; nothing else takes input. Without an
// event it draws nothing and asks for no room. Reads the theme and the text
// scale from the view environment. Main thread only; the service must
// outlive the view.
class ZodizSystemHUDView final : public QWidget {
    Q_OBJECT

public:
    explicit ZodizSystemHUDView(SystemHUDServiceProtocol& hudService, QWidget* parent = nullptr);
    ~ZodizSystemHUDView() override;

    const std::optional<SystemHUDEvent>& event() const { return event_; }
    // What the row shows now, for tests and assistive technologies.
    QString percentText() const;
    QString symbolName() const;
    QWidget* iconButton() const;
    TavrinProgressBar* levelBar() const { return bar_; }
    QRectF iconRect() const;
    QRectF percentRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Icon;

    void show(const std::optional<SystemHUDEvent>& event);
    void restyle();
    void placeChildren();

    SystemHUDServiceProtocol& hudService_;
    std::optional<SystemHUDEvent> event_;
    Icon* icon_ = nullptr;
    TavrinProgressBar* bar_ = nullptr;
    platform::Subscription events_;
    platform::Subscription environment_;
};
