#include "Features/MainWindow/Views/TavrinMainWindowView.h"

#include <QDragEnterEvent>

class TavrinMainWindowView::Impl {
public:
    explicit Impl(Dependencies deps) : deps(std::move(deps)) {}
    Dependencies deps;
    std::optional<HubToast> notice;
};

TavrinMainWindowView::TavrinMainWindowView(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>(std::move(dependencies))) {}

TavrinMainWindowView::~TavrinMainWindowView() = default;

TavrinWindowState::Section TavrinMainWindowView::displayedSection() const {
    return impl_->deps.state.section().get();
}
QWidget* TavrinMainWindowView::titleBar() const {
    return nullptr;
}
QWidget* TavrinMainWindowView::sidebar() const {
    return nullptr;
}
QWidget* TavrinMainWindowView::page() const {
    return nullptr;
}
QWidget* TavrinMainWindowView::dropZone() const {
    return nullptr;
}
const std::optional<HubToast>& TavrinMainWindowView::trayNotice() const {
    return impl_->notice;
}
QWidget* TavrinMainWindowView::noticeView() const {
    return nullptr;
}
QWidget* TavrinMainWindowView::introCard() const {
    return nullptr;
}
bool TavrinMainWindowView::isFileOver() const {
    return false;
}
void TavrinMainWindowView::dropFiles(const QMimeData& /*data*/) {}
void TavrinMainWindowView::dragEnterEvent(QDragEnterEvent* event) {
    QWidget::dragEnterEvent(event);
}
void TavrinMainWindowView::dragMoveEvent(QDragMoveEvent* event) {
    QWidget::dragMoveEvent(event);
}
void TavrinMainWindowView::dragLeaveEvent(QDragLeaveEvent* event) {
    QWidget::dragLeaveEvent(event);
}
void TavrinMainWindowView::dropEvent(QDropEvent* event) {
    QWidget::dropEvent(event);
}
void TavrinMainWindowView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
}
void TavrinMainWindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
}
bool TavrinMainWindowView::eventFilter(QObject* watched, QEvent* event) {
    return QWidget::eventFilter(watched, event);
}
