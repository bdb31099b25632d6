#pragma once

#include "Platform/Published.h"
#include "Shared/Models/ZodizPage.h"

#include <QWidget>
#include <functional>

class PlainTextBlock;
class TavrinSecondaryButton;
class TavrinToggle;

// One notch page in the hub's pages card. A movable row (its module is on)
// has a drag handle, the page's tile and title and the switch that shows or
// hides the page; it takes keyboard focus, moves with Alt+Up and Alt+Down,
// and offers moving earlier or later as named accessible actions. An off
// row (its module is off) names the page as off and, when the page has a
// module, offers to switch that module on. The row changes nothing by
// itself: it hands each request to its owner. Main thread only.
class HubZodizPageRow final : public QWidget {
    Q_OBJECT

public:
    enum class Kind { movable, off };

    struct Actions final {
        // Movable rows: one place earlier (-1) or later (+1).
        std::function<void(int step)> move;
        // Movable rows: the switch was flipped to this value.
        std::function<void(bool visible)> setVisible;
        // Off rows with a module: switch it on. Absent: no button.
        std::function<void()> activate;
    };

    // Every row is 42 high.
    static constexpr int height = 42;

    HubZodizPageRow(Kind kind, ZodizPage page, Actions actions, QWidget* parent = nullptr);
    ~HubZodizPageRow() override;

    Kind kind() const { return kind_; }
    ZodizPage page() const { return page_; }
    // Movable rows: whether the page shows in the notch; the switch, the
    // tile and the title follow at once.
    bool isShownInZodiz() const { return shown_; }
    void setShownInZodiz(bool shown);

    PlainTextBlock* title() const { return title_; }
    // Off rows only.
    PlainTextBlock* offNote() const { return offNote_; }
    TavrinSecondaryButton* activateButton() const { return activate_; }
    // Movable rows only.
    TavrinToggle* toggle() const { return toggle_; }

    // What assistive technologies read, and the named moves they offer
    // (earlier first); none for an off row.
    QString accessibleTitle() const;
    QStringList moveActionNames() const;
    // Runs the named move; false for a name this row does not offer.
    bool runMoveAction(const QString& name);

    // Raised while dragged, so it is drawn over its neighbours.
    void setDragged(bool dragged);
    bool isDragged() const { return dragged_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyTheme();

    Kind kind_;
    ZodizPage page_;
    Actions actions_;
    bool shown_ = false;
    bool dragged_ = false;
    bool keyboardFocus_ = false;
    QWidget* handle_ = nullptr;
    QWidget* tile_ = nullptr;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* offNote_ = nullptr;
    TavrinToggle* toggle_ = nullptr;
    TavrinSecondaryButton* activate_ = nullptr;
    platform::Subscription environment_;
};
