#pragma once

#include "Platform/AppWindows.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class LocalizationManager;
class NativeWindows;
class QAction;
class TavrinThemeResolver;

namespace platform {
class SystemAppearance;
}

// The program's windows as Qt widgets: the hub window (TavrinPreferencesWindow)
// and the onboarding window (OnboardingWindow). Their contents come from the
// factories the application gives and are rebuilt whenever the language
// changes. Each window carries the resolver's window theme in its view
// environment, followed live, and the hub also says its views sit in a
// window. Linux has no Dock: the activation policy is kept for the system's
// rules and shows only as the hub window's own taskbar entry. Main thread
// only, after the QApplication.
class QtAppWindows final : public platform::AppWindows {
public:
    using HubContent = std::function<std::unique_ptr<QWidget>()>;
    using OnboardingContentBuilder =
        std::function<std::unique_ptr<QWidget>(const platform::OnboardingContent&)>;

    // The first four must outlive the windows.
    struct Dependencies {
        const NativeWindows& native;
        LocalizationManager& localization;
        // Asked when the onboarding window is made: translucent only over a compositor.
        const platform::SystemAppearance& appearance;
        TavrinThemeResolver& themeResolver;
        HubContent hubContent = emptyHubPage;
        OnboardingContentBuilder onboardingContent = placeholderOnboardingPage;
    };

    explicit QtAppWindows(Dependencies dependencies);
    ~QtAppWindows() override;
    QtAppWindows(const QtAppWindows&) = delete;
    QtAppWindows& operator=(const QtAppWindows&) = delete;

    std::shared_ptr<platform::AppWindow> createHubWindow(const std::string& title) override;
    std::shared_ptr<platform::AppWindow> createOnboardingWindow(platform::OnboardingContent content) override;
    std::optional<platform::Rect> visibleFrame(const platform::Rect& screenFrame) const override;
    platform::ActivationPolicy activationPolicy() const override { return policy_; }
    void setActivationPolicy(platform::ActivationPolicy policy) override;
    void activate() override;
    void setQuitCommand(std::function<void()> command) override { quit_ = std::move(command); }

    // The hub's page until its real view exists: it says that the sections
    // are still to come.
    static std::unique_ptr<QWidget> emptyHubPage();
    // The onboarding page of windows made without a content builder (the
    // application gives its onboarding view): it says the steps are not
    // built, and its button or Escape ends it without finishing, so the
    // window never traps the user.
    static std::unique_ptr<QWidget> placeholderOnboardingPage(const platform::OnboardingContent& content);

    // The window a platform handle stands for; null for another kind.
    static QWidget* widget(const platform::AppWindow& window);

private:
    friend class QtAppWindow;
    void fronted(QWidget* window) { front_ = window; }

    Dependencies deps_;
    platform::ActivationPolicy policy_ = platform::ActivationPolicy::accessory;
    QPointer<QWidget> front_;
    std::function<void()> quit_;
    // Ctrl+Q, shared by every window made here: one action, so that it is
    // never ambiguous while both windows are up, and bound to the active
    // window, so the status menu keeps its own while it is open.
    std::unique_ptr<QAction> quitAction_;
};
