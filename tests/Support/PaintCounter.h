#pragma once

#include <QObject>

class QWidget;

namespace tavrin::testing {

// Counts the paints a widget receives: how often it is drawn, whatever the
// load, for tests that hold a view to a number of repaints.
class PaintCounter final : public QObject {
    Q_OBJECT

public:
    explicit PaintCounter(QWidget* widget);

    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int count_ = 0;
};

} // namespace tavrin::testing
