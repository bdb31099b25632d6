#pragma once

#include "Features/Tray/FileShelf/Views/ZodizFileShelfView.h"

#include <QWidget>

class FileShelfService;
class TavrinAccentWash;
class TrayNoteLabel;

// The hub window's tray page on its files tab: the very shelf page the notch
// shows, laid out as a grid that takes the room the window gives it, with a
// one-line note under it, all padded from the page's edges and kept to its
// top-left corner, over the hub's accent wash. It keeps nothing of its own:
// drops, removals and the selection go through the shelf page to the one
// shared shelf, so the notch sees every change at once. Main thread only;
// the shelf and the services must outlive it.
class TrayWindowView final : public QWidget {
    Q_OBJECT

public:
    // The hub passes the shared shelf, preview and sharing services.
    TrayWindowView(FileShelfService& shelf, ZodizFileShelfView::Services services, QWidget* parent = nullptr);
    ~TrayWindowView() override;

    ZodizFileShelfView* shelfView() const { return shelfView_; }
    TrayNoteLabel* note() const { return note_; }
    TavrinAccentWash* wash() const { return wash_; }

    QSize sizeHint() const override;

private:
    ZodizFileShelfView* shelfView_ = nullptr;
    TrayNoteLabel* note_ = nullptr;
    TavrinAccentWash* wash_ = nullptr;
};
