#pragma once

#include "App/WindowContentSlot.h"

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

// The onboarding window: frameless, of one fixed size, dragged by its
// background. The user cannot close it from the window manager; only its
// content ends it, through closeFromContent(). Translucent where a compositor
// shows what lies behind, painted in the theme's window colour otherwise.
// Main thread only.
class OnboardingWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kSize{660, 580};

    explicit OnboardingWindow(bool translucent, QWidget* parent = nullptr);

    void setContent(std::unique_ptr<QWidget> content);
    void removeContent();
    QWidget* content() const { return content_.get(); }

    // Closes the window; the window manager's close requests are refused.
    void closeFromContent();
    bool isTranslucent() const { return translucent_; }

    // Runs just before the window hides on close.
    std::function<void()> onWillClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    WindowContentSlot content_;
    bool translucent_;
    bool closing_ = false;
    // Where the pointer grabbed the window, for desktops that cannot move it themselves.
    std::optional<QPoint> dragOffset_;
};
