#include "App/QtAppWindows.h"

#include "App/NativeWindows.h"
#include "App/OnboardingWindow.h"
#include "App/RebuildOnLanguageChange.h"
#include "App/TavrinPreferencesWindow.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Localization/Loc.h"
#include "Platform/SystemAppearance.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

using platform::Rect;

// One window behind the platform handle. The widget is released when the
// handle goes, after the events in flight (a content's own button may be
// what let go of it).
class QtAppWindow final : public platform::AppWindow {
public:
    using Content = std::function<std::unique_ptr<QWidget>()>;

    QtAppWindow(QtAppWindows& owner, QWidget* window, Content content)
        : owner_(owner), window_(window), content_(std::move(content)),
          theme_(ViewEnvironment::followTheme(window, owner.deps_.themeResolver.themePublisher(),
                                              TavrinAccentRole::brand)) {}
    ~QtAppWindow() override {
        // After the loop has stopped the widget is never deleted, and its
        // handlers point at owners that are going away: a late event (the
        // active window being reset as the application ends) must find none.
        if (auto* hub = dynamic_cast<TavrinPreferencesWindow*>(window_.data())) {
            hub->onWillClose = {};
            hub->onSettingsCommand = {};
            hub->onEngaged = {};
        } else if (auto* onboarding = dynamic_cast<OnboardingWindow*>(window_.data())) {
            onboarding->onWillClose = {};
        }
        if (window_ && QCoreApplication::instance() != nullptr) {
            window_->hide();
            window_->deleteLater();
        }
    }

    QWidget* widget() const { return window_; }

    // A frame is the window's own area, without the shadow drawn around it.
    Rect frame() const override {
        return window_ ? owner_.deps_.native.toSystem(window_->geometry().marginsRemoved(shadow())) : Rect{};
    }
    void setFrame(const Rect& frame) override {
        if (window_) {
            window_->setGeometry(owner_.deps_.native.toQt(frame).marginsAdded(shadow()));
        }
    }
    void center() override {
        if (!window_) {
            return;
        }
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (screen == nullptr) {
            screen = QGuiApplication::primaryScreen();
        }
        if (screen == nullptr) {
            return;
        }
        QRect area = window_->geometry().marginsRemoved(shadow());
        area.moveCenter(screen->availableGeometry().center());
        window_->setGeometry(area.marginsAdded(shadow()));
    }
    void setTitle(const std::string& title) override {
        if (window_) {
            window_->setWindowTitle(QString::fromStdString(title));
        }
    }
    bool isVisible() const override { return window_ && window_->isVisible() && !window_->isMinimized(); }
    bool isMinimized() const override { return window_ && window_->isMinimized(); }
    void deminiaturize() override {
        if (window_) {
            window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
            window_->show();
        }
    }
    void orderFrontRegardless() override {
        if (window_) {
            window_->show();
            window_->raise();
            owner_.fronted(window_);
        }
    }
    void makeKeyAndOrderFront() override {
        if (window_) {
            window_->show();
            window_->raise();
            window_->activateWindow();
            owner_.fronted(window_);
        }
    }
    void close() override {
        if (auto* onboarding = dynamic_cast<OnboardingWindow*>(window_.data())) {
            onboarding->closeFromContent();
        } else if (window_) {
            window_->close();
        }
    }
    void setContent() override {
        if (!window_) {
            return;
        }
        if (auto* hub = dynamic_cast<TavrinPreferencesWindow*>(window_.data())) {
            hub->setContent(std::make_unique<RebuildOnLanguageChange>(owner_.deps_.localization, content_));
        } else if (auto* onboarding = dynamic_cast<OnboardingWindow*>(window_.data())) {
            // Only the hub is rebuilt on a language change: rebuilding onboarding
            // would send the user back to its first step.
            onboarding->setContent(content_ ? content_() : nullptr);
        }
    }
    void removeContent() override {
        if (auto* hub = dynamic_cast<TavrinPreferencesWindow*>(window_.data())) {
            hub->removeContent();
        } else if (auto* onboarding = dynamic_cast<OnboardingWindow*>(window_.data())) {
            onboarding->removeContent();
        }
    }
    bool hasContent() const override {
        if (auto* hub = dynamic_cast<TavrinPreferencesWindow*>(window_.data())) {
            return hub->content() != nullptr;
        }
        if (auto* onboarding = dynamic_cast<OnboardingWindow*>(window_.data())) {
            return onboarding->content() != nullptr;
        }
        return false;
    }
    void setWillClose(std::function<void()> handler) override {
        if (auto* hub = dynamic_cast<TavrinPreferencesWindow*>(window_.data())) {
            hub->onWillClose = std::move(handler);
        } else if (auto* onboarding = dynamic_cast<OnboardingWindow*>(window_.data())) {
            onboarding->onWillClose = std::move(handler);
        }
    }
    void setSettingsCommand(std::function<void()> handler) override {
        if (auto* hub = dynamic_cast<TavrinPreferencesWindow*>(window_.data())) {
            hub->onSettingsCommand = std::move(handler);
        }
    }

private:
    QMargins shadow() const {
        if (const auto* onboarding = dynamic_cast<const OnboardingWindow*>(window_.data())) {
            return onboarding->shadowMargins();
        }
        return {};
    }

    QtAppWindows& owner_;
    QPointer<QWidget> window_;
    Content content_;
    // Held by the handle, not the widget: the widget may outlive the resolver
    // on its way out.
    platform::Subscription theme_;
};

QtAppWindows::QtAppWindows(Dependencies dependencies)
    : deps_(std::move(dependencies)), quitAction_(std::make_unique<QAction>()) {
    quitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitAction_->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(quitAction_.get(), &QAction::triggered, [this] {
        if (quit_) {
            quit_();
        }
    });
}

QtAppWindows::~QtAppWindows() = default;

std::shared_ptr<platform::AppWindow> QtAppWindows::createHubWindow(const std::string& title) {
    auto* window = new TavrinPreferencesWindow();
    window->setWindowTitle(QString::fromStdString(title));
    window->addAction(quitAction_.get());
    // Focus or a click on the hub makes the application regular again; the
    // window already has the focus then, so there is nothing to activate.
    window->onEngaged = [this] { setActivationPolicy(platform::ActivationPolicy::regular); };
    ViewEnvironment::setIsWindow(window, true);
    return std::make_shared<QtAppWindow>(*this, window, deps_.hubContent);
}

std::shared_ptr<platform::AppWindow>
QtAppWindows::createOnboardingWindow(platform::OnboardingContent content) {
    auto* window = new OnboardingWindow(deps_.native, deps_.appearance.hasCompositor());
    window->addAction(quitAction_.get());
    auto build = [builder = deps_.onboardingContent, content = std::move(content)] {
        return builder(content);
    };
    return std::make_shared<QtAppWindow>(*this, window, std::move(build));
}

std::optional<Rect> QtAppWindows::visibleFrame(const Rect& screenFrame) const {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (deps_.native.toSystem(screen->geometry()) == screenFrame) {
            return deps_.native.toSystem(screen->availableGeometry());
        }
    }
    return std::nullopt;
}

void QtAppWindows::setActivationPolicy(platform::ActivationPolicy policy) {
    if (policy == policy_) {
        return;
    }
    policy_ = policy;
    TavrinLog::ui().debug("Política de activación: %{public}s",
                          policy == platform::ActivationPolicy::regular ? "regular" : "accessory");
}

void QtAppWindows::activate() {
    if (front_ && front_->isVisible()) {
        front_->raise();
        front_->activateWindow();
    }
}

namespace {

// A page that is not built yet says so, in the middle of its window.
std::unique_ptr<QWidget> notBuiltYetPage(std::string_view textKey) {
    auto page = std::make_unique<QWidget>();
    // A translucent window shows nothing of its own: the page brings its ground.
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(16);
    layout->addStretch();
    auto* text = new QLabel(QString::fromStdString(loc(textKey)), page.get());
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    layout->addStretch();
    return page;
}

} // namespace

std::unique_ptr<QWidget> QtAppWindows::emptyHubPage() {
    return notBuiltYetPage("shell.placeholder.hub");
}

std::unique_ptr<QWidget> QtAppWindows::placeholderOnboardingPage(const platform::OnboardingContent& content) {
    auto page = notBuiltYetPage("shell.placeholder.onboarding");
    const auto close = [onClose = content.onClose] {
        if (onClose) {
            onClose();
        }
    };
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), page.get());
    leave->setContext(Qt::WindowShortcut);
    QObject::connect(leave, &QShortcut::activated, page.get(), close);
    // The window has no frame: this button and Escape are the ways out. Plain
    // Qt controls, like the label: the page shows no theme of its own.
    auto* button = new QPushButton(QString::fromStdString(loc("shell.placeholder.close")), page.get());
    QObject::connect(button, &QPushButton::clicked, page.get(), close);
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->insertWidget(layout->count() - 1, button, 0, Qt::AlignHCenter);
    return page;
}

QWidget* QtAppWindows::widget(const platform::AppWindow& window) {
    if (const auto* qt = dynamic_cast<const QtAppWindow*>(&window)) {
        return qt->widget();
    }
    return nullptr;
}
