#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <functional>

class SettingsManagerProtocol;

// The notice at the top of the clean tab while the program may not read the
// Trash: a one-line banner that unfolds into a card of three numbered steps
// and a button to the desktop's permission page, or the card folded back;
// which one the user chose last is kept in the settings. The page shows
// the notice only while access is missing. Main thread only; the store
// outlives it.
class CleanerFullDiskAccessNotice final : public QWidget {
    Q_OBJECT

public:
    // `openSettings` opens the desktop's permission page.
    CleanerFullDiskAccessNotice(SettingsManagerProtocol& settingsManager, std::function<void()> openSettings,
                                QWidget* parent = nullptr);
    ~CleanerFullDiskAccessNotice() override;

    // True: the compact banner shows; false: the card.
    bool isCollapsed() const;

    // (the implementer adds what tests read and the private state here)
};
