#pragma once

#include "Platform/Published.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class PlainTextBlock;
class SymbolImage;
class TavrinSparkline;

// One rate of the network card: a symbol, what the rate is and its current
// value (an em dash while there is none) on one line, and under it a
// sparkline of the recent values, 26 high, invisible but still taking its
// room while fewer than two values exist. Main thread only.
class MonitorRateRow final : public QWidget {
    Q_OBJECT
public:
    struct Inputs final {
        QString symbol;
        QString label;
        std::optional<QString> value;
        // Oldest first, in the rate's own unit.
        std::vector<double> history;
        QString historyLabel;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    explicit MonitorRateRow(Inputs inputs, QWidget* parent = nullptr);
    ~MonitorRateRow() override;

    const Inputs& inputs() const { return inputs_; }
    void setInputs(Inputs inputs);

    QString valueText() const;
    TavrinSparkline* sparkline() const { return sparkline_; }
    bool showsSparkline() const;

private:
    void apply();

    Inputs inputs_;
    QWidget* line_;
    SymbolImage* symbol_;
    PlainTextBlock* label_;
    PlainTextBlock* value_;
    TavrinSparkline* sparkline_;
    platform::Subscription environment_;
};
