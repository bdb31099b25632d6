#include "App/OnboardingWindow.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

OnboardingWindow::OnboardingWindow(bool translucent, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), translucent_(translucent) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kSize);
    if (translucent_) {
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        // Without a compositor a translucent window shows garbage behind it.
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Window);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void OnboardingWindow::setContent(std::unique_ptr<QWidget> content) {
    content_.set(*layout(), std::move(content));
}

void OnboardingWindow::removeContent() {
    content_.remove(*layout());
}

void OnboardingWindow::closeFromContent() {
    closing_ = true;
    close();
    closing_ = false;
}

void OnboardingWindow::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        // Consent and the module choice are only ever ended by the content.
        event->ignore();
        return;
    }
    if (onWillClose) {
        onWillClose();
    }
    event->accept();
}

void OnboardingWindow::mousePressEvent(QMouseEvent* event) {
    // Presses the content does not take land here: the background moves the window.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) {
        dragOffset_.reset();
    } else {
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    event->accept();
}

void OnboardingWindow::mouseMoveEvent(QMouseEvent* event) {
    if (dragOffset_ && (event->buttons() & Qt::LeftButton) != 0) {
        move(event->globalPosition().toPoint() - *dragOffset_);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void OnboardingWindow::mouseReleaseEvent(QMouseEvent* event) {
    dragOffset_.reset();
    QWidget::mouseReleaseEvent(event);
}
