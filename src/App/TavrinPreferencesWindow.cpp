/*
 * Turns window events into calls on the optional callbacks and keeps the window out of full
 * screen. Activation and mouse presses both lead to engaged(); presses arrive through a filter on
 * the whole application, which the constructor installs and the destructor removes. Content goes
 * through content_ into the layout made in the constructor.
 */
#include "App/TavrinPreferencesWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

TavrinPreferencesWindow::TavrinPreferencesWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Closing this window does not count towards Qt's quit on the last closed window.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(kDefaultSize);
    setMinimumSize(kMinimumSize);
    setMaximumSize(kMaximumSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    settingsShortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), this);
    settingsShortcut_->setContext(Qt::WindowShortcut);
    connect(settingsShortcut_, &QShortcut::activated, this, [this] {
        if (onSettingsCommand) {
            onSettingsCommand();
        }
    });
    // Clicks anywhere inside count, also those a child widget takes.
    qApp->installEventFilter(this);
}

TavrinPreferencesWindow::~TavrinPreferencesWindow() {
    // The application object may already be gone, and its filters with it.
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

void TavrinPreferencesWindow::setContent(std::unique_ptr<QWidget> content) {
    content_.set(*layout(), std::move(content));
}

void TavrinPreferencesWindow::removeContent() {
    content_.remove(*layout());
}

void TavrinPreferencesWindow::closeEvent(QCloseEvent* event) {
    if (onWillClose) {
        onWillClose();
    }
    // Hidden, never destroyed: the next opening shows this same window.
    event->accept();
}

void TavrinPreferencesWindow::changeEvent(QEvent* event) {
    // ActivationChange also comes when activation is lost; isActiveWindow() lets just the gain
    // through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        engaged();
    } else if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowFullScreen) != 0) {
        // The hub never goes full screen, whoever asks for it.
        setWindowState(windowState() & ~Qt::WindowFullScreen);
    }
    QWidget::changeEvent(event);
}

bool TavrinPreferencesWindow::eventFilter(QObject* watched, QEvent* event) {
    // The widget test guards the cast, since the filter sees events of other objects too. A press
    // that a child ignores goes on to its parent and passes here again, so one click can run
    // onEngaged more than once.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        engaged();
    }
    return QWidget::eventFilter(watched, event);
}

void TavrinPreferencesWindow::engaged() {
    if (onEngaged) {
        onEngaged();
    }
}
