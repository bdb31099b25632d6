#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinSegmentBarModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// How a whole divides into a few named parts: a thin bar cut into coloured
// segments as wide as their shares, optionally over a legend with one row
// per part (a dot in the part's colour, its name, its amount as text).
// Pointing at a legend row dims every other segment to 30 % over the hover
// motion; leaving the legend brings them back. Segments and rows agree in
// colour by index. It takes the width offered; its height is the bar's 8
// points plus the legend's rows. The bar itself is hidden from assistive
// technologies; each legend row is one element reading its name and
// amount. Main thread only.
class TavrinSegmentBar final : public QWidget {
    Q_OBJECT

public:
    using Segment = TavrinSegmentBarModel::Segment;

    class LegendRow;

    TavrinSegmentBar(std::vector<Segment> segments, bool showsLegend, QWidget* parent = nullptr);
    ~TavrinSegmentBar() override;

    const std::vector<Segment>& segments() const { return segments_; }
    // The highlight stays as it is: a row that still exists keeps it.
    void setSegments(std::vector<Segment> segments);
    bool showsLegend() const { return showsLegend_; }
    void setShowsLegend(bool showsLegend);

    // The id whose legend row the pointer is over.
    const std::optional<std::string>& highlighted() const { return highlighted_; }
    // The segment's opacity as drawn at this moment.
    double segmentOpacity(std::size_t index) const;
    bool isAnimating() const;
    // The drawn parts of the bar at the current width.
    std::vector<TavrinSegmentBarModel::Piece> pieces() const;
    QWidget* legendRow(std::size_t index) const;
    std::size_t legendRowCount() const { return rows_.size(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class LegendRow;

    void rebuild();
    void relayout();
    double rowHeight() const;
    void rowEntered(const std::string& id);
    void rowLeft(const std::string& id);
    void showHighlight();

    std::vector<Segment> segments_;
    bool showsLegend_;
    std::optional<std::string> highlighted_;
    std::vector<LegendRow*> rows_;
    FrameClock frameClock_;
    std::vector<std::unique_ptr<ControlAnimator>> opacities_;
    platform::Subscription environment_;
};
