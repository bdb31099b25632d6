/*
 * Builds a two-button question box and opens it without blocking; the answer arrives later through
 * the box's finished signal.
 */
#include "Shared/UIComponents/Views/ConfirmationBox.h"

#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

QMessageBox* openConfirmationBox(QWidget* owner, const QString& title, const QString& message,
                                 const QString& confirm, const QString& cancel,
                                 std::function<void(bool confirmed)> answered) {
    auto* box = new QMessageBox(owner->window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own takes no palette from the hub: it is given the hub's.
    box->setPalette(paletteFor(ViewEnvironment::theme(owner)));
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(title);
    box->setText(title);
    box->setInformativeText(message);
    // Runs after the texts are set, because the informative text has its own label, which exists
    // only once that text has been given.
    for (auto* label : box->findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
    }
    auto* yes = box->addButton(confirm, QMessageBox::AcceptRole);
    auto* no = box->addButton(cancel, QMessageBox::RejectRole);
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    // The clicked button is compared, since the result code of a box with custom buttons does not
    // name the choice. With the owner as context, no answer is delivered once the owner is gone.
    QObject::connect(box, &QMessageBox::finished, owner,
                     [box, yes, answered = std::move(answered)] { answered(box->clickedButton() == yes); });
    box->open();
    // The pointer is good only until the box closes, as the box then deletes itself.
    return box;
}
