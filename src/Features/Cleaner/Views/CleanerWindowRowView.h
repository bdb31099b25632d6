#pragma once

#include "Features/Cleaner/Models/CleanerItem.h"

#include "Platform/Published.h"

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>

class CleanupRiskBadge;
class PlainTextBlock;
class ElidedLine;
class QuickLookServiceProtocol;
class TavrinBadge;
class TavrinCheckbox;
class TavrinIconButton;
class TavrinIconTile;

namespace platform {
class Workspace;
} // namespace platform

// One found item in the detailed results: its checkbox, category icon,
// name with its risk badge and the forgotten and app-open badges, its path
// with the home folder written "~", its date and size, and buttons that
// preview it and show it in the file manager. The row changes no selection
// itself: a click on the checkbox runs `onToggle`, and the caller passes
// the updated item. Main thread only; the services outlive it.
class CleanerWindowRowView final : public QWidget {
    Q_OBJECT

public:
    CleanerWindowRowView(CleanerItem item, std::filesystem::path home, std::function<void()> onToggle,
                         QuickLookServiceProtocol& quickLook, platform::Workspace& workspace,
                         QWidget* parent = nullptr);
    ~CleanerWindowRowView() override;

    const CleanerItem& item() const;
    // Updates the row in place.
    void setItem(CleanerItem item);

    // The path as shown, the home folder written "~".
    QString displayPath() const;
    // The height every row has at this text scale.
    static int rowHeight(const QWidget* context);

    TavrinCheckbox* checkbox() const { return checkbox_; }
    TavrinIconTile* iconTile() const { return icon_; }
    QWidget* nameText() const;
    QString nameShown() const;
    QString pathShown() const;
    QWidget* pathText() const;
    CleanupRiskBadge* riskBadge() const { return risk_; }
    TavrinBadge* forgottenBadge() const { return forgotten_; }
    TavrinBadge* appOpenBadge() const { return appOpen_; }
    PlainTextBlock* dateText() const { return date_; }
    QWidget* sizeText() const;
    QString sizeShown() const;
    TavrinIconButton* quickLookButton() const { return quickLookButton_; }
    TavrinIconButton* revealButton() const { return revealButton_; }

    // Opens the preview of the item, or closes it when it is what is shown.
    void quickLook();
    void reveal();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void apply();
    void applyTheme();

    CleanerItem item_;
    std::filesystem::path home_;
    std::function<void()> onToggle_;
    QuickLookServiceProtocol& quickLook_;
    platform::Workspace& workspace_;
    TavrinCheckbox* checkbox_;
    TavrinIconTile* icon_;
    ElidedLine* name_;
    CleanupRiskBadge* risk_;
    TavrinBadge* forgotten_;
    TavrinBadge* appOpen_;
    ElidedLine* path_;
    PlainTextBlock* date_;
    ElidedLine* size_;
    TavrinIconButton* quickLookButton_;
    TavrinIconButton* revealButton_;
    platform::Subscription environment_;
};
