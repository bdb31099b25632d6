#pragma once

#include "Platform/Published.h"

#include <QString>
#include <QWidget>

// A small ring of an item's share of the home folder: the track, an accent
// arc from the top, clockwise, and the share's words in the middle. A share
// of nothing still shows a sliver, so the ring never reads as broken. Hidden
// from assistive tools: the panel around it speaks the figures. Main thread.
class DiskMapShareRing final : public QWidget {
    Q_OBJECT

public:
    DiskMapShareRing(double share, QString label, QWidget* parent = nullptr);
    ~DiskMapShareRing() override;

    void setValues(double share, QString label);
    double share() const { return share_; }
    QString label() const { return label_; }
    // The part of the circle the arc covers.
    double arc() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double share_;
    QString label_;
    platform::Subscription environment_;
};
