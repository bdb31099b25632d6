#pragma once

#include "Features/Clipboard/ViewModels/ClipboardExcludedAppsRules.h"
#include "Platform/Published.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

class ClipboardAppPicker;
class QAbstractButton;
class QVBoxLayout;
class TavrinCardHeader;
class TavrinSecondaryButton;

namespace platform {
class Workspace;
}

// The editor of the applications whose copies the clipboard history skips:
// a card header with an add button, then one row per excluded desktop id in
// the stored order (its icon, its name, a button that takes it off). The
// list is the host's, through the binding; the view keeps none of its own
// and follows changes made elsewhere. An empty list shows the header alone.
//
// Adding goes through our own picker of the installed applications
// (ClipboardAppPicker): the workspace's listing, several at once, and
// nothing is ever started. Names and icons are looked up whenever the rows
// are built, so an app removed later shows its id and the "app" symbol.
// Main thread only; the workspace and what the binding refers to must
// outlive the view.
class ClipboardExcludedAppsView final : public QWidget {
    Q_OBJECT

public:
    using Binding = ClipboardExcludedAppsRules::Binding;

    ClipboardExcludedAppsView(Binding bundleIDs, platform::Workspace& workspace, QWidget* parent = nullptr);
    ~ClipboardExcludedAppsView() override;

    // Opens the picker (one at a time); what it yields is added, sorted.
    void chooseApp();
    // Adds ids as a choice in the picker does.
    void add(const std::vector<std::string>& chosen);
    void remove(const std::string& bundleID);

    // The installed app's icon, else the "app" symbol; `side` pixels square.
    static QImage icon(const std::string& bundleID, const platform::Workspace& workspace, int side);

    TavrinCardHeader* header() const { return header_; }
    TavrinSecondaryButton* addButton() const { return addButton_; }
    // The picker while it is open.
    ClipboardAppPicker* picker() const;
    const std::vector<std::string>& shownIDs() const { return shown_; }
    // The name shown in a row, and its remove button; none outside the rows.
    QString rowName(int row) const;
    QAbstractButton* removeButton(int row) const;

    QSize sizeHint() const override;

private:
    void refresh();
    void rebuild();
    std::vector<std::string> current() const;

    Binding binding_;
    platform::Workspace& workspace_;
    std::vector<std::string> shown_;
    QVBoxLayout* layout_ = nullptr;
    TavrinCardHeader* header_ = nullptr;
    TavrinSecondaryButton* addButton_ = nullptr;
    QWidget* rows_ = nullptr;
    std::vector<QWidget*> rowWidgets_;
    QPointer<ClipboardAppPicker> picker_;
    platform::Subscription changes_;
    platform::Subscription environment_;
};
