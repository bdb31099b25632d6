#pragma once

#include "Features/Zodiz/Notices/ZodizNotice.h"
#include "Platform/Published.h"

#include <QWidget>

class PlainTextBlock;
class ZodizNoticeButton;
class ZodizNoticeCenterProtocol;

// What the notice row and the notice pill share: the notice they draw, its
// text as plain text (never read as markup), the action's button when the
// notice has one, and a layout done again whenever the size, the theme or the
// text scale changes. Main thread only; the centre must outlive the view.
class ZodizNoticeWidgetBase : public QWidget {
    Q_OBJECT

public:
    ~ZodizNoticeWidgetBase() override;

    const ZodizNotice& notice() const { return notice_; }
    // None for a plain notice.
    ZodizNoticeButton* button() const { return button_; }

protected:
    ZodizNoticeWidgetBase(ZodizNotice notice, ZodizNoticeCenterProtocol& center, QWidget* parent);

    PlainTextBlock& text() const { return *text_; }
    // Lays the text and the button out at the current size. A subclass calls
    // it once at the end of its constructor; from then on it runs by itself.
    virtual void place() = 0;
    void resizeEvent(QResizeEvent* event) override;

private:
    ZodizNotice notice_;
    PlainTextBlock* text_;
    ZodizNoticeButton* button_ = nullptr;
    platform::Subscription environment_;
};
