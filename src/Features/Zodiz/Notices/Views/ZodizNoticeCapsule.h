#pragma once

#include "Features/Zodiz/Notices/ZodizNotice.h"
#include "Platform/Published.h"

#include <QWidget>

class PlainTextBlock;
class ZodizNoticeButton;
class ZodizNoticeCenterProtocol;

// A notice as a compact pill over the expanded notch: the text on one line
// and, with an action, its button close to the pill's end; a shadow and a
// hairline border. The widget takes the width offered and centres the pill
// in it. A plain pill lets the pointer through to what lies beneath. Main
// thread only; the centre must outlive the view.
class ZodizNoticeCapsule final : public QWidget {
    Q_OBJECT

public:
    ZodizNoticeCapsule(ZodizNotice notice, ZodizNoticeCenterProtocol& center, QWidget* parent = nullptr);
    ~ZodizNoticeCapsule() override;

    const ZodizNotice& notice() const { return notice_; }
    ZodizNoticeButton* button() const { return button_; }
    // The pill inside the widget.
    QRectF pillRect() const;
    // The text as shown (cut with an ellipsis when it does not fit).
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    ZodizNotice notice_;
    PlainTextBlock* text_;
    ZodizNoticeButton* button_ = nullptr;
    platform::Subscription environment_;
};
