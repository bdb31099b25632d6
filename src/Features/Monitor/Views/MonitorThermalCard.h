#pragma once

#include "Features/Monitor/Services/MonitorSensors.h"
#include "Platform/Published.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class PlainTextBlock;

// The thermal card of the monitor page: a caption with the level's name in
// the level's colour, a four-step bar filled up to the level, a name under
// each step and a sentence that explains the level. Screen readers hear the
// caption, the level and the sentence once; the bar and the step names are
// decoration. It takes the width offered. Main thread only.
class MonitorThermalCard final : public QWidget {
    Q_OBJECT
public:
    explicit MonitorThermalCard(MonitorThermal thermal, QWidget* parent = nullptr);
    ~MonitorThermalCard() override;

    MonitorThermal thermal() const { return thermal_; }
    void setThermal(MonitorThermal thermal);
    // Without a sensor the card claims no level.
    bool isSensed() const { return sensed_; }
    void setSensed(bool sensed);

    // What is shown, for tests.
    QString headerText() const;
    QString detailText() const;
    // What screen readers hear of the whole card: caption, level and sentence.
    QString spokenLabel() const { return accessibleName(); }
    QStringList stepNames() const;
    // The capsules of the level bar, in this widget's coordinates, and their fills.
    std::vector<QRect> capsuleRects() const;
    std::vector<QColor> capsuleColors() const;
    // The pieces that are decoration only.
    QWidget* levelBar() const;
    std::vector<QWidget*> stepNameViews() const;
    // The step names' text sizes: 10, or down to 8 for a name that does not fit.
    std::vector<double> stepNameSizes() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class LevelBar;

    void apply();
    void fitStepName(PlainTextBlock* step);

    MonitorThermal thermal_;
    bool sensed_ = true;
    PlainTextBlock* header_;
    LevelBar* bar_;
    std::vector<PlainTextBlock*> steps_;
    PlainTextBlock* detail_;
    platform::Subscription environment_;
};
