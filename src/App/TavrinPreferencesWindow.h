#pragma once

#include "App/WindowContentSlot.h"

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>

class QShortcut;

// The hub window: an ordinary top-level window with a taskbar entry, within
// fixed size limits, never full screen. Closing hides it; the object lives on
// and is shown again. Its title-bar buttons belong to the window manager and
// never take the keyboard focus. Main thread only.
class TavrinPreferencesWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kDefaultSize{1080, 680};
    static constexpr QSize kMinimumSize{960, 620};
    static constexpr QSize kMaximumSize{1440, 940};

    explicit TavrinPreferencesWindow(QWidget* parent = nullptr);
    ~TavrinPreferencesWindow() override;

    // Replaces the content; the old one is released once its events are done.
    void setContent(std::unique_ptr<QWidget> content);
    void removeContent();
    QWidget* content() const { return content_.get(); }

    // Runs just before the window hides on close.
    std::function<void()> onWillClose;
    // The standard settings command, Ctrl+comma.
    std::function<void()> onSettingsCommand;
    // The window took focus or a click: the application counts as regular again.
    std::function<void()> onEngaged;

    QShortcut* settingsShortcut() const { return settingsShortcut_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void engaged();

    WindowContentSlot content_;
    QShortcut* settingsShortcut_ = nullptr;
};
