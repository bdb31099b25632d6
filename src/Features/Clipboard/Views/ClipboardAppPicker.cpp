/*
 * Lets the user tick installed applications and hands the ticked ids to a callback. The installed
 * list is read once at construction, and each change of the query rebuilds the rows from it,
 * leaving out the excluded ids. Ticks live in checked_ rather than in the rows, which is why they
 * outlast a rebuild. Mouse, keyboard and calling code all change them through setChecked(), which
 * keeps the rows and the add button in step. confirm() closes the dialog and then reports;
 * cancelling reports nothing.
 */
#include "Features/Clipboard/Views/ClipboardAppPicker.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/ViewModels/ClipboardExcludedAppsRules.h"
#include "Features/Clipboard/Views/ClipboardExcludedAppsView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextField.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kIconSide = 20;

QString qText(const std::string& value) {
    return QString::fromStdString(value);
}

} // namespace

// The workspace is kept by reference and used again for icons at every fill(), so it must outlive
// the dialog. The excluded ids are a copy, so later changes to the host's list do not alter the
// rows of an open picker.
ClipboardAppPicker::ClipboardAppPicker(const platform::Workspace& workspace,
                                       std::vector<std::string> excluded, OnChoose onChoose, QWidget* parent)
    : QDialog(parent), workspace_(workspace), excluded_(std::move(excluded)), onChoose_(std::move(onChoose)),
      installed_(workspace.installedApplications()) {
    setObjectName(QStringLiteral("clipboardAppPicker"));
    setWindowTitle(qText(loc("clipboard.excludedApps.pickerTitle")));
    setModal(true);
    resize(380, 440);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    // The shortcut as this desktop writes it ("Ctrl+F").
    const QString shortcut = QKeySequence(QKeySequence::Find).toString(QKeySequence::NativeText);
    search_ = new TavrinTextField(
        qText(loc("clipboard.excludedApps.search", shortcut.toStdString())), {},
        [this](const QString& query) { setQuery(query); }, QStringLiteral("magnifyingglass"),
        qText(loc("common.clearText")), [] {}, this);
    column->addWidget(search_);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        // The text field wraps its editor, so the line edit that takes the focus is looked up
        // among its children.
        if (auto* input = search_->findChild<QLineEdit*>(); input != nullptr) {
            input->setFocus(Qt::ShortcutFocusReason);
        }
    });

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("clipboardAppPickerList"));
    list_->setIconSize(QSize(kIconSide, kIconSide));
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setUniformItemSizes(true);
    // A click on a check box reaches checked_ only through this signal. The id is read from the
    // item's user data, since two applications may share a name.
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const std::string id = item->data(Qt::UserRole).toString().toStdString();
        setChecked(id, item->checkState() == Qt::Checked);
    });
    // Activating a row flips its check box; the itemChanged handler above then records the tick,
    // so nothing more is done here.
    connect(list_, &QListWidget::itemActivated, this, [](QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    column->addWidget(list_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    cancel_ = new TavrinSecondaryButton(
        qText(loc("clipboard.excludedApps.cancel")), std::nullopt, false, false, std::nullopt,
        [this] { reject(); }, this);
    add_ = new TavrinPrimaryButton(
        qText(loc("clipboard.excludedApps.add")), std::nullopt, false, false, std::nullopt,
        [this] { confirm(); }, this);
    buttons->addWidget(cancel_);
    buttons->addWidget(add_);
    column->addLayout(buttons);

    // Needs both list_ and add_, so it runs only after all the widgets exist.
    fill();
    applyTheme();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
}

ClipboardAppPicker::~ClipboardAppPicker() = default;

// Reads the rows themselves, so ids hidden by the current search are missing.
std::vector<std::string> ClipboardAppPicker::shownIDs() const {
    std::vector<std::string> ids;
    for (int i = 0; i < list_->count(); ++i) {
        ids.push_back(list_->item(i)->data(Qt::UserRole).toString().toStdString());
    }
    return ids;
}

// Includes ticks on rows that the current search hides.
std::vector<std::string> ClipboardAppPicker::checkedIDs() const {
    return checked_;
}

// Updates checked_ first and the row second. Changing the row fires itemChanged, which calls this
// method again with the same values; by then the id is recorded and the state matches, so the
// nested call changes nothing and the recursion ends. Ticking an id twice keeps one entry, and an
// id without a visible row is still recorded.
void ClipboardAppPicker::setChecked(const std::string& bundleID, bool checked) {
    const auto found = std::find(checked_.begin(), checked_.end(), bundleID);
    if (checked && found == checked_.end()) {
        checked_.push_back(bundleID);
    } else if (!checked && found != checked_.end()) {
        checked_.erase(found);
    }
    for (int i = 0; i < list_->count(); ++i) {
        auto* item = list_->item(i);
        if (item->data(Qt::UserRole).toString().toStdString() == bundleID) {
            const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
            if (item->checkState() != state) {
                item->setCheckState(state);
            }
        }
    }
    add_->setEnabled(!checked_.empty());
}

void ClipboardAppPicker::setQuery(const QString& query) {
    if (query == query_) {
        return;
    }
    // Stored before the field is updated: if setText() reports the change back here, the
    // comparison above ends that second call.
    query_ = query;
    if (search_->text() != query) {
        search_->setText(query);
    }
    fill();
}

// With nothing ticked the dialog stays open and the callback is not called.
void ClipboardAppPicker::confirm() {
    if (checked_.empty()) {
        return;
    }
    // In the order shown, whatever the order of the checks.
    std::vector<std::string> chosen;
    // Walking installed_ sets the order and drops ticked ids that are not installed: with A, B, C
    // installed and C then A ticked, the result is A, C.
    for (const auto& app : installed_) {
        if (std::find(checked_.begin(), checked_.end(), app.bundleIdentifier) != checked_.end()) {
            chosen.push_back(app.bundleIdentifier);
        }
    }
    // Copied because accept() closes the dialog, and the owner may have set it to delete itself on
    // close. After that call only locals are used.
    const auto onChoose = onChoose_;
    accept();
    if (onChoose) {
        onChoose(chosen);
    }
}

void ClipboardAppPicker::fill() {
    // Setting an item's data fires itemChanged. Without the blocker, storing the id on a row not
    // yet marked as checked would call setChecked() with false and erase the tick that checked_
    // holds.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const auto& app :
         ClipboardExcludedAppsRules::pickerRows(installed_, excluded_, query_.toStdString())) {
        // Item texts are drawn as written, never as markup.
        auto* item = new QListWidgetItem(
            QIcon(QPixmap::fromImage(ClipboardExcludedAppsView::icon(app.bundleIdentifier, workspace_, 40))),
            qText(app.name), list_);
        item->setData(Qt::UserRole, qText(app.bundleIdentifier));
        // Leaves out the selectable flag: a row is chosen by its check box alone.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        const bool checked =
            std::find(checked_.begin(), checked_.end(), app.bundleIdentifier) != checked_.end();
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // Depends on all ticks, not on the visible rows, so the button stays enabled when a search
    // hides every ticked application.
    add_->setEnabled(!checked_.empty());
}

void ClipboardAppPicker::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    setPalette(paletteFor(theme));
    // A child widget does not paint its own background by default; this makes the dialog fill
    // itself with the palette set above.
    setAutoFillBackground(true);
}
