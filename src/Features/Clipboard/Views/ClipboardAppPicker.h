#pragma once

#include "Platform/Workspace.h"

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QListWidget;
class TavrinPrimaryButton;
class TavrinSecondaryButton;
class TavrinTextField;

// The chooser of installed applications for the clipboard's exclusions: a
// search field (Ctrl+F puts the keyboard there, and its placeholder says
// so), the applications the desktop's menus offer that are not excluded yet,
// each with its icon and name and a check box, and the add and cancel
// buttons. Several may be checked; checks survive a change of the search.
// Nothing here starts an application. Main thread only.
class ClipboardAppPicker final : public QDialog {
    Q_OBJECT

public:
    using OnChoose = std::function<void(const std::vector<std::string>& bundleIDs)>;

    ClipboardAppPicker(const platform::Workspace& workspace, std::vector<std::string> excluded,
                       OnChoose onChoose, QWidget* parent = nullptr);
    ~ClipboardAppPicker() override;

    TavrinTextField* searchField() const { return search_; }
    QListWidget* list() const { return list_; }
    TavrinPrimaryButton* addButton() const { return add_; }
    TavrinSecondaryButton* cancelButton() const { return cancel_; }
    // The ids shown, in order, and the ones checked, in the order shown.
    std::vector<std::string> shownIDs() const;
    std::vector<std::string> checkedIDs() const;
    void setChecked(const std::string& bundleID, bool checked);
    void setQuery(const QString& query);
    // Hands the checked ids over and closes.
    void confirm();

private:
    void fill();
    void applyTheme();

    const platform::Workspace& workspace_;
    std::vector<std::string> excluded_;
    OnChoose onChoose_;
    std::vector<platform::InstalledApplication> installed_;
    std::vector<std::string> checked_;
    QString query_;
    TavrinTextField* search_ = nullptr;
    QListWidget* list_ = nullptr;
    TavrinPrimaryButton* add_ = nullptr;
    TavrinSecondaryButton* cancel_ = nullptr;
    platform::Subscription environment_;
};
