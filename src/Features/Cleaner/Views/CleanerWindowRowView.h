#pragma once

#include "Features/Cleaner/Models/CleanerItem.h"

#include <QWidget>
#include <filesystem>
#include <functional>

class QuickLookServiceProtocol;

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

    // (the implementer adds what tests read and the private state here)
};
