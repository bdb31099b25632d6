#pragma once

#include "Features/Zodiz/Notices/Views/ZodizNoticeWidgetBase.h"

// A notice as a compact pill over the expanded notch: the text on one line
// and, with an action, its button close to the pill's end; a shadow and a
// hairline border. The widget covers the pill and the reach of its shadow,
// no more, so what lies beside the pill keeps the pointer; frameIn() centres
// it in the width a layout offers. A plain pill lets the pointer through
// altogether.
class ZodizNoticeCapsule final : public ZodizNoticeWidgetBase {
    Q_OBJECT

public:
    ZodizNoticeCapsule(ZodizNotice notice, ZodizNoticeCenterProtocol& center, QWidget* parent = nullptr);
    ~ZodizNoticeCapsule() override;

    // The widget's frame in `area`: the pill as wide as its content, but
    // 24 clear of either side at most, centred, 6 above the area's bottom.
    QRect frameIn(const QRect& area) const;
    // The pill inside the widget; the shadow takes the rest.
    QRectF pillRect() const;
    // The text as shown (cut with an ellipsis when it does not fit).
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void place() override;

private:
    double chromeWidth() const;
    int pillHeight() const;
};
