#pragma once

#include "Features/Cleaner/Uninstaller/Models/UninstallerScreen.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerOrphanRow.h"
#include "Platform/Published.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class PlainTextBlock;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class TavrinEmptyState;
class TavrinPrimaryButton;
class UninstallerMessageLine;
class UninstallerProgressRow;

// The orphans mode: what removed applications left behind, a row per
// owning identifier, and a bottom bar with the result line and the button
// that moves the ticked groups to the Trash (the progress row while an
// action runs). It keeps no state: the screen hands it what to show. Rows
// are kept and refilled. Main thread only.
class UninstallerOrphanList final : public QWidget {
    Q_OBJECT

public:
    struct Content final {
        std::vector<UninstallerOrphanRow::Content> rows;
        std::optional<UninstallerScreen::Message> message;
        bool offersUndo = false;
        bool undoEnabled = false;
        std::optional<std::string> progress;
        std::string buttonTitle;
        bool buttonEnabled = false;
    };

    struct Actions final {
        std::function<void(int row)> tick;
        std::function<void(int row)> reveal;
        std::function<void(int row)> ignore;
        std::function<void()> confirm;
        std::function<void()> undo;
    };

    explicit UninstallerOrphanList(Actions actions, QWidget* parent = nullptr);
    ~UninstallerOrphanList() override;

    void setContent(Content content);

    PlainTextBlock* infoText() const { return info_; }
    int rowCount() const { return shown_; }
    UninstallerOrphanRow* row(int index) const;
    TavrinEmptyState* emptyState() const { return empty_; }
    QScrollArea* scrollArea() const { return scroll_; }
    UninstallerMessageLine* message() const { return message_; }
    UninstallerProgressRow* progressRow() const { return progress_; }
    TavrinPrimaryButton* trashButton() const { return button_; }
    int rowsMade() const { return static_cast<int>(rows_.size()); }

private:
    void applyTheme();

    Actions actions_;
    PlainTextBlock* info_;
    QStackedWidget* groups_;
    QScrollArea* scroll_;
    QVBoxLayout* column_;
    std::vector<UninstallerOrphanRow*> rows_;
    int shown_ = 0;
    TavrinEmptyState* empty_;
    UninstallerMessageLine* message_;
    UninstallerProgressRow* progress_;
    TavrinPrimaryButton* button_;
    platform::Subscription environment_;
};
