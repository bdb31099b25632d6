#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinToastStyle.h"

#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

class PlainTextBlock;
class QAbstractButton;
class TavrinButtonBase;

// The short floating notice: a capsule with the kind's symbol, the text on
// up to two lines and at most one action (an undo, say), in the theme of
// its surroundings. It neither times out nor hides itself: the caller shows
// it while it has a notice and takes it away.
//
// The pill hugs its content up to the width it is given, where the text
// wraps; the widget adds room around the pill for its shadow. Main thread
// only.
class TavrinToast final : public QWidget {
    Q_OBJECT

public:
    using Kind = TavrinToastKind;
    using Action = std::function<void()>;

    // `text` and `actionTitle` are shown verbatim (callers pass localized
    // text). The action button shows only with both a title and an action.
    TavrinToast(const QString& text, Kind kind, std::optional<QString> actionTitle = std::nullopt,
                Action action = {}, QWidget* parent = nullptr);
    ~TavrinToast() override;

    QString text() const { return text_; }
    Kind kind() const { return kind_; }
    std::optional<QString> actionTitle() const { return actionTitle_; }
    // The action's button; none unless it shows.
    TavrinButtonBase* actionButton() const { return actionButton_; }

    TavrinToastIcon icon() const;
    TavrinToastLook look() const;
    // The pill inside the widget, clear of the shadow's room.
    QRectF pillRect() const;
    static QMargins shadowMargins();
    // The text as laid out at the current width.
    QStringList shownLines() const;
    // What assistive tools hear of the whole toast: the notice, then the
    // action's title.
    QString spokenLabel() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Laid final {
        TavrinToastFrames frames;
        double textHeight = 0;
        double symbolSize = 0;
    };
    // The pill's pieces when the pill may be `pillWidth` wide.
    Laid layOut(double pillWidth) const;
    // The action's button as its accessible press.
    QAbstractButton* pressTarget() const;
    void applyTheme();
    void placeChildren();

    QString text_;
    Kind kind_;
    std::optional<QString> actionTitle_;
    PlainTextBlock* textBlock_;
    TavrinButtonBase* actionButton_ = nullptr;
    platform::Subscription environment_;
};
