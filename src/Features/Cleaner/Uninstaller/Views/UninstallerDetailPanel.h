#pragma once

#include "Features/Cleaner/Uninstaller/Models/UninstallPlan.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreen.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenDetail.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerItemRow.h"
#include "Platform/Published.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ElidedLine;
class PlainTextBlock;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SymbolImage;
class TavrinIconTile;
class TavrinPrimaryButton;
class UninstallerMessageLine;
class UninstallerProgressRow;
class UninstallerSpinner;
template <class Value> class TavrinSegmentedControl;

// The column beside the application list: with no application selected it
// asks for one (and keeps the last result in view); with one, its header, a
// warning while it runs, the choice between cleaning its caches and
// uninstalling it, the items that choice touches with a tick box each, the
// result line and the action button, or the progress row while an action
// runs. It keeps no state: the screen hands it what to show. Item rows are
// kept and refilled. Main thread only.
class UninstallerDetailPanel final : public QWidget {
    Q_OBJECT

public:
    struct Content final {
        bool hasApp = false;
        QImage icon;
        UninstallerScreenDetail detail;
        UninstallPlan::Action action = UninstallPlan::Action::cleanCache;
        bool canChooseAction = true;
        std::optional<UninstallerScreen::Message> message;
        bool offersUndo = false;
        bool undoEnabled = false;
        std::optional<std::string> progress;
    };

    struct Actions final {
        std::function<void(UninstallPlan::Action)> choose;
        // -1 stands for the application's own row.
        std::function<void(int row)> tick;
        std::function<void(int row)> reveal;
        std::function<void()> confirm;
        std::function<void()> undo;
    };

    explicit UninstallerDetailPanel(Actions actions, QWidget* parent = nullptr);
    ~UninstallerDetailPanel() override;

    void setContent(Content content);

    QWidget* placeholder() const { return placeholder_; }
    PlainTextBlock* pickText() const { return pick_; }
    UninstallerMessageLine* placeholderMessage() const { return placeholderMessage_; }
    QWidget* detail() const { return detail_; }
    QLabel* icon() const { return icon_; }
    PlainTextBlock* nameText() const { return name_; }
    ElidedLine* subtitleLine() const { return subtitle_; }
    QWidget* runningWarning() const { return running_; }
    PlainTextBlock* runningText() const { return runningText_; }
    TavrinSegmentedControl<UninstallPlan::Action>* actionPicker() const { return picker_; }
    UninstallerSpinner* measuringSpinner() const { return measuring_; }
    UninstallerItemRow* appRow() const { return appRow_; }
    PlainTextBlock* noteText() const { return note_; }
    PlainTextBlock* emptyText() const { return empty_; }
    int rowCount() const { return shownRows_; }
    UninstallerItemRow* row(int index) const;
    QScrollArea* rowsScroll() const { return scroll_; }
    QWidget* tip() const { return tip_; }
    QWidget* resetNotice() const { return reset_; }
    UninstallerMessageLine* message() const { return message_; }
    UninstallerProgressRow* progressRow() const { return progress_; }
    TavrinPrimaryButton* actionButton() const { return button_; }
    const Content& content() const { return content_; }

private:
    void buildPlaceholder();
    void buildDetail();
    void apply();
    void applyTheme();

    Actions actions_;
    Content content_;
    QStackedWidget* pages_ = nullptr;
    QWidget* placeholder_ = nullptr;
    PlainTextBlock* pick_ = nullptr;
    UninstallerMessageLine* placeholderMessage_ = nullptr;
    QWidget* detail_ = nullptr;
    QLabel* icon_ = nullptr;
    qint64 iconKey_ = 0;
    PlainTextBlock* name_ = nullptr;
    ElidedLine* subtitle_ = nullptr;
    QWidget* running_ = nullptr;
    SymbolImage* runningSymbol_ = nullptr;
    PlainTextBlock* runningText_ = nullptr;
    TavrinSegmentedControl<UninstallPlan::Action>* picker_ = nullptr;
    QWidget* measuringPage_ = nullptr;
    UninstallerSpinner* measuring_ = nullptr;
    QWidget* listPage_ = nullptr;
    UninstallerItemRow* appRow_ = nullptr;
    PlainTextBlock* note_ = nullptr;
    PlainTextBlock* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* rowsColumn_ = nullptr;
    std::vector<UninstallerItemRow*> rows_;
    int shownRows_ = 0;
    QWidget* tip_ = nullptr;
    SymbolImage* tipSymbol_ = nullptr;
    PlainTextBlock* tipText_ = nullptr;
    QWidget* reset_ = nullptr;
    SymbolImage* resetSymbol_ = nullptr;
    PlainTextBlock* resetText_ = nullptr;
    QStackedWidget* bodyPages_ = nullptr;
    UninstallerMessageLine* message_ = nullptr;
    QStackedWidget* bottom_ = nullptr;
    UninstallerProgressRow* progress_ = nullptr;
    TavrinPrimaryButton* button_ = nullptr;
    platform::Subscription environment_;
};
