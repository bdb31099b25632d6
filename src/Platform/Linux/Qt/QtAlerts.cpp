#include "Platform/Linux/Qt/QtAlerts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <memory>
#include <utility>

namespace platform {

namespace {

QMessageBox::Icon iconFor(AlertStyle style) {
    switch (style) {
    case AlertStyle::informational:
        return QMessageBox::Information;
    case AlertStyle::warning:
        return QMessageBox::Warning;
    case AlertStyle::critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

constexpr const char* kIndexProperty = "alertIndex";

} // namespace

QMessageBox* QtAlerts::makeBox(const AlertContent& alert) {
    auto* box = new QMessageBox();
    box->setIcon(iconFor(alert.style));
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(alert.messageText));
    box->setInformativeText(QString::fromStdString(alert.informativeText));
    if (alert.detailText) {
        box->setDetailedText(QString::fromStdString(*alert.detailText));
    }
    // Report texts and file names must never be read as markup, whichever
    // label the box puts them in.
    for (auto* label : box->findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
    }

    if (alert.buttons.empty()) {
        auto* ok = box->addButton(QMessageBox::Ok);
        ok->setProperty(kIndexProperty, 0);
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
        return box;
    }
    for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
        // The role only orders the buttons the way the desktop expects.
        const auto role = i == 0                    ? QMessageBox::AcceptRole
                          : alert.cancelButton == i ? QMessageBox::RejectRole
                                                    : QMessageBox::ActionRole;
        auto* button = box->addButton(QString::fromStdString(alert.buttons[i]), role);
        button->setProperty(kIndexProperty, static_cast<int>(i));
        if (i == 0) {
            box->setDefaultButton(button);
        }
        if (alert.cancelButton == i || alert.buttons.size() == 1) {
            box->setEscapeButton(button);
        }
    }
    return box;
}

ModalResponse QtAlerts::runModal(const AlertContent& alert) {
    std::unique_ptr<QMessageBox> box(makeBox(alert));
    box->exec();
    const auto* clicked = box->clickedButton();
    const int index = clicked != nullptr ? clicked->property(kIndexProperty).toInt() : 0;
    return kFirstButton + index;
}

void QtAlerts::open(const AlertContent& alert, std::function<void(ModalResponse)> done) {
    QMessageBox* box = makeBox(alert);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [box, done = std::move(done)](int) mutable {
        const auto* clicked = box->clickedButton();
        const int index = clicked != nullptr ? clicked->property(kIndexProperty).toInt() : 0;
        if (auto finished = std::exchange(done, nullptr)) {
            finished(kFirstButton + index);
        }
    });
    box->open();
}

} // namespace platform
