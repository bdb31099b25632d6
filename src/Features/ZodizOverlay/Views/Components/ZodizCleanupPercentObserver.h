#pragma once

#include "Platform/Published.h"

#include <QString>
#include <QWidget>

#include <optional>

class TavrinContext;

// The running cleanup's progress as a whole percentage in the accent's text
// colour, at its own natural size however little room it is offered. It
// follows the core context itself and is empty, taking no room, while no
// cleanup runs. Screen
// readers skip it: the cleanup ring says the same. Main thread only; the
// context must outlive the view.
class ZodizCleanupPercentObserver final : public QWidget {
    Q_OBJECT

public:
    explicit ZodizCleanupPercentObserver(TavrinContext& context, QWidget* parent = nullptr);
    ~ZodizCleanupPercentObserver() override;

    QString text() const { return text_; }
    bool isEmpty() const { return text_.isEmpty(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(const std::optional<double>& progress);

    QString text_;
    platform::Subscription subscription_;
    platform::Subscription environment_;
};
