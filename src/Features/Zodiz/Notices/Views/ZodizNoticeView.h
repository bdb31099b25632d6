#pragma once

#include "Features/Zodiz/Notices/ZodizNotice.h"
#include "Platform/Published.h"

#include <QWidget>

class PlainTextBlock;
class ZodizNoticeButton;
class ZodizNoticeCenterProtocol;

// A notice as a full-width row: the brand badge, the text (plain, up to two
// lines, shrinking to 85 % before it is cut) and, when the notice has an
// action, its button at the trailing edge. Draws the notice it is given;
// only the button calls back into the centre. Main thread only; the centre
// must outlive the view.
class ZodizNoticeView final : public QWidget {
    Q_OBJECT

public:
    ZodizNoticeView(ZodizNotice notice, ZodizNoticeCenterProtocol& center, QWidget* parent = nullptr);
    ~ZodizNoticeView() override;

    const ZodizNotice& notice() const { return notice_; }
    // None for a plain notice.
    ZodizNoticeButton* button() const { return button_; }
    // The text as laid out at the current width, and the scale it was shrunk to.
    QStringList shownLines() const;
    double shownTextScale() const;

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
    double textScale_ = 1;
    platform::Subscription environment_;
};
