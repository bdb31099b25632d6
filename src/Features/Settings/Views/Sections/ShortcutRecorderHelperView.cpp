#include "Features/Settings/Views/Sections/ShortcutRecorderHelperView.h"

#include "Features/Settings/ShortcutRecorderRules.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

ShortcutRecorderHelperView::ShortcutRecorderHelperView(std::function<void()> endRecording,
                                                       OnShortcutRecorded onShortcutRecorded, QWidget* card)
    : QObject(card), card_(card), endRecording_(std::move(endRecording)),
      onRecorded_(std::move(onShortcutRecorded)) {}

ShortcutRecorderHelperView::~ShortcutRecorderHelperView() {
    stopMonitoring();
}

void ShortcutRecorderHelperView::update(bool isRecording) {
    if (isRecording && !listening_) {
        startMonitoring();
    } else if (!isRecording && listening_) {
        stopMonitoring();
    }
}

void ShortcutRecorderHelperView::startMonitoring() {
    if (listening_ || QCoreApplication::instance() == nullptr) {
        return;
    }
    QCoreApplication::instance()->installEventFilter(this);
    listening_ = true;
    if (card_ != nullptr && card_->isVisible()) {
        card_->grabKeyboard();
    }
}

bool ShortcutRecorderHelperView::holdsKeyboard() const {
    return card_ != nullptr && QWidget::keyboardGrabber() == card_;
}

void ShortcutRecorderHelperView::stopMonitoring() {
    if (!listening_) {
        return;
    }
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    if (holdsKeyboard()) {
        card_->releaseKeyboard();
    }
    listening_ = false;
}

bool ShortcutRecorderHelperView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted, the press reaches us as a key press instead of
        // triggering the program's shortcut for the same keys.
        event->accept();
        return true;
    case QEvent::KeyPress:
        keyPressed(*static_cast<QKeyEvent*>(event));
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void ShortcutRecorderHelperView::keyPressed(const QKeyEvent& event) {
    if (event.isAutoRepeat()) {
        return;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const ShortcutRecorderRules::KeyPress press{
        .xKeycode = event.nativeScanCode(),
        .escape = event.key() == Qt::Key_Escape,
        .control = modifiers.testFlag(Qt::ControlModifier),
        .alt = modifiers.testFlag(Qt::AltModifier),
        .shift = modifiers.testFlag(Qt::ShiftModifier),
        .super = modifiers.testFlag(Qt::MetaModifier),
    };
    const auto outcome = ShortcutRecorderRules::judge(press);
    using Kind = ShortcutRecorderRules::Outcome::Kind;
    // Copies: either callback may end this recorder.
    if (outcome.kind == Kind::endRecording) {
        if (auto end = endRecording_) {
            end();
        }
    } else if (outcome.kind == Kind::record) {
        if (auto recorded = onRecorded_) {
            recorded(outcome.keyCode, outcome.modifiers);
        }
    }
}
