#include "Platform/Linux/Qt/QtAlerts.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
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

// The text goes between the informative text and the buttons, across the
// box. The box lays its grid out once, when the texts are set, so this comes
// after them.
void addAccessory(QMessageBox& box, const std::string& text) {
    auto* view = new QPlainTextEdit(&box);
    view->setObjectName(QString::fromLatin1(QtAlerts::kAccessoryName));
    view->setPlainText(QString::fromStdString(text));
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(11);
    font.setWeight(QFont::Normal);
    view->setFont(font);
    view->setFixedSize(QtAlerts::kAccessoryWidth, QtAlerts::kAccessoryHeight);
    // Return and Escape belong to the box's buttons, not to the text.
    view->setTabChangesFocus(true);

    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    if (!grid || !buttons) {
        return;
    }
    const int index = grid->indexOf(buttons);
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(buttons);
    grid->addWidget(view, row, column, 1, columnSpan);
    grid->addWidget(buttons, row + 1, column, rowSpan, columnSpan);
}

ModalResponse responseOf(const QMessageBox& box, std::optional<std::size_t> cancelButton) {
    const auto* clicked = box.clickedButton();
    if (clicked != nullptr) {
        return kFirstButton + clicked->property(kIndexProperty).toInt();
    }
    // Ended without a button: never take that for the first, which is the
    // one that acts.
    return kFirstButton + static_cast<int>(cancelButton.value_or(0));
}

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
    if (alert.accessoryText) {
        addAccessory(*box, *alert.accessoryText);
    }
    return box;
}

ModalResponse QtAlerts::runModal(const AlertContent& alert) {
    std::unique_ptr<QMessageBox> box(makeBox(alert));
    box->exec();
    return responseOf(*box, alert.cancelButton);
}

void QtAlerts::open(const AlertContent& alert, std::function<void(ModalResponse)> done) {
    QMessageBox* box = makeBox(alert);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, cancel = alert.cancelButton, done = std::move(done)](int) mutable {
                         if (auto finished = std::exchange(done, nullptr)) {
                             finished(responseOf(*box, cancel));
                         }
                     });
    box->open();
    // The first button takes Return even when the text would take the focus.
    if (auto* first = box->defaultButton()) {
        first->setFocus();
    }
}

} // namespace platform
