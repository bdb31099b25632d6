#pragma once

#include "Platform/Published.h"

#include <QWidget>

// The small text a module puts at the end of its sidebar row (a count, a
// time, a percentage), in the accent text while live. One line, cut at its
// end when short of room; no background or padding of its own. Main thread
// only.
class TavrinSidebarValue final : public QWidget {
    Q_OBJECT

public:
    // `text` is shown verbatim (callers format it).
    TavrinSidebarValue(const QString& text, bool isLive, QWidget* parent = nullptr);
    ~TavrinSidebarValue() override;

    QString text() const { return text_; }
    void setText(const QString& text);
    bool isLive() const { return isLive_; }
    void setLive(bool isLive);

    QColor color() const;
    // The text as drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font() const;

    QString text_;
    bool isLive_;
    platform::Subscription environment_;
};
