#pragma once

#include "Features/Monitor/Models/SystemMetricsData.h"
#include "Platform/Published.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class MetricGaugeCardView;
class PlainTextBlock;
class QPushButton;
class TavrinEyebrow;

// The body of the notch's performance page: a row of gauge cards (memory,
// disk, processor and, with a battery on a notch wide enough, the battery)
// over one line on inactive memory, with an info button that opens a short
// explanation, and the program's own footprint. A function of one snapshot
// and the width; whether the explanation is open belongs to the page, which
// hands it in as a getter and a setter (the popover is dismissed by a click
// outside it, which writes false). Main thread only.
class SensorsDashboardView final : public QWidget {
    Q_OBJECT

public:
    struct HelpBinding final {
        std::function<bool()> get;
        std::function<void(bool)> set;
    };

    SensorsDashboardView(const SystemMetricsData& metrics, double availableWidth,
                         HelpBinding showInactiveMemoryHelp, QWidget* parent = nullptr);
    ~SensorsDashboardView() override;

    void setMetrics(const SystemMetricsData& metrics);
    void setAvailableWidth(double availableWidth);
    // The binding's value changed: the popover follows.
    void syncHelp();

    static std::string memoryDetail(const SystemMetricsData& metrics);

    // The cards shown, in row order.
    std::vector<MetricGaugeCardView*> cards() const;
    PlainTextBlock* inactiveText() const { return inactive_; }
    QPushButton* infoButton() const { return info_; }
    TavrinEyebrow* footprint() const { return footprint_; }
    // Null while closed.
    QWidget* helpPopover() const { return popover_; }

private:
    void refresh();
    void openPopover();

    SystemMetricsData metrics_;
    double availableWidth_;
    HelpBinding help_;
    std::array<MetricGaugeCardView*, 4> cards_{};
    PlainTextBlock* inactive_ = nullptr;
    QPushButton* info_ = nullptr;
    TavrinEyebrow* footprint_ = nullptr;
    QPointer<QWidget> popover_;
    platform::Subscription environment_;
};
