#pragma once

#include "Features/Zodiz/Notices/Views/ZodizNoticeWidgetBase.h"

#include <QStringList>

// A notice as a full-width row: the brand badge, the text (plain, up to two
// lines, shrinking to 85 % before it is cut) and, when the notice has an
// action, its button at the trailing edge. Draws the notice it is given;
// only the button calls back into the centre.
class ZodizNoticeView final : public ZodizNoticeWidgetBase {
    Q_OBJECT

public:
    ZodizNoticeView(ZodizNotice notice, ZodizNoticeCenterProtocol& center, QWidget* parent = nullptr);
    ~ZodizNoticeView() override;

    // The text as laid out at the current width, and the scale it was shrunk to.
    QStringList shownLines() const;
    double shownTextScale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void place() override;

private:
    double textScale_ = 1;
};
