#pragma once

#include "Shared/UIComponents/Views/CachedPicture.h"

#include <QColor>
#include <QWidget>

// The ground of a small cleaner card (the notch summary's category card, the
// permission notice's card): a rounded fill with a one-point outline inside
// its edge, painted once per size and look and copied under every repaint of
// what lies on it. Main thread only.
class CleanerCardSurface final : public QWidget {
    Q_OBJECT

public:
    explicit CleanerCardSurface(double radius, QWidget* parent = nullptr);
    ~CleanerCardSurface() override;

    void setLook(const QColor& fill, const QColor& outline);
    QColor fill() const { return fill_; }
    QColor outline() const { return outline_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    QColor fill_;
    QColor outline_;
    CachedPicture surface_;
};
