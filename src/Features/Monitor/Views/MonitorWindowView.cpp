/*
 * Builds the monitor page once, then keeps it filled from the services' current values. Published
 * changes and theme changes go to changed(), which marks the page stale and queues one refresh();
 * that reads the sources anew and pushes texts, colours and visibility into the widgets. Exposure
 * gates the work: an unseen page holds no viewing object and no footer timer, and stays stale
 * until it is seen again. The chart header and chart area place their children by hand, so
 * refresh() must call their relayout() after changing a text or flag. build() comes first, as
 * refresh() writes to its widgets.
 */
#include "Features/Monitor/Views/MonitorWindowView.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Features/Monitor/Services/MonitorSensorsService.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Features/Monitor/ViewModels/MonitorPageModel.h"
#include "Features/Monitor/ViewModels/MonitorWindowText.h"
#include "Features/Monitor/Views/MonitorAppsCard.h"
#include "Features/Monitor/Views/MonitorCPURing.h"
#include "Features/Monitor/Views/MonitorChartLayers.h"
#include "Features/Monitor/Views/MonitorLegendItem.h"
#include "Features/Monitor/Views/MonitorLiveChart.h"
#include "Features/Monitor/Views/MonitorRateRow.h"
#include "Features/Monitor/Views/MonitorRingGauge.h"
#include "Features/Monitor/Views/MonitorThermalCard.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAccentWash.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/CachedPicture.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewExposure.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

using namespace MonitorPageModel;

// For finished text, which is passed on as it stands.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// For a localization key, which is looked up first. The argument's type alone picks the overload,
// and a bare literal would fit both equally well and not compile; that is why calls with a literal
// wrap it in std::string_view.
QString qs(std::string_view key) {
    return QString::fromStdString(loc(key));
}

// Fills `bounds` as a capsule (ends as round as it is high), leaving the
// painter antialiased for what is drawn on it.
void fillCapsule(QPainter& painter, const QRect& bounds, const QColor& fill) {
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    // Dividing by 2.0 keeps the half of an odd height: 25 gives a radius of 12.5, where integer
    // division would leave the ends slightly flat.
    capsule.addRoundedRect(QRectF(bounds), bounds.height() / 2.0, bounds.height() / 2.0);
    painter.fillPath(capsule, fill);
}

const TavrinTextStyle kFooterStyle = TavrinTextStyle::metricOf(10, TavrinFontWeight::medium);

// A text over or under the chart that only repeats what the chart tells
// screen readers itself (its scale, its time span): they pass it over.
class ChartMarkText final : public PlainTextBlock {
    Q_OBJECT
public:
    ChartMarkText(const QString& text, QWidget* parent) : PlainTextBlock(text, kFooterStyle, {}, parent) {
        installAccessibleInterface<ChartMarkText, DecorativeAccessible>();
        setLineLimit(1);
    }
};

// The row of times under the chart, passed over as a whole.
class ChartFooter final : public QWidget {
    Q_OBJECT
public:
    explicit ChartFooter(QWidget* parent) : QWidget(parent) {
        installAccessibleInterface<ChartFooter, DecorativeAccessible>();
    }
};

// The battery card: read as one element, "Battery, level, state".
class BatteryCard final : public QWidget {
    Q_OBJECT
public:
    // Takes the finished content and puts it in a page card. The spoken name is not known here;
    // refresh() sets it on this widget together with the level and state texts.
    explicit BatteryCard(QWidget* content) {
        installAccessibleInterface<BatteryCard, CombinedAccessible<BatteryCard, &BatteryCard::spokenLabel,
                                                                   QAccessible::StaticText>>();
        setAttribute(Qt::WA_TranslucentBackground);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new TavrinPageCard(16, content, this));
    }

    QString spokenLabel() const { return accessibleName(); }
};

// A hairline one point wide, as tall as the row.
class Divider final : public QWidget {
    Q_OBJECT

public:
    explicit Divider(QWidget* parent) : QWidget(parent) {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), toQColor(ViewEnvironment::theme(this).hairline()));
    }
};

// The label over the chart while it warms up: symbol and text on a capsule.
class WarmingLabel final : public QWidget {
    Q_OBJECT

public:
    explicit WarmingLabel(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setAccessibleName(text());
    }

    QString text() const { return qs(std::string_view("monitor.page.warming")); }

    // Padding, symbol, gap, text, padding; the symbol is a square as high as the font. With a font
    // height of 14 and a text 60 wide this gives 10 + 14 + 6 + 60 + 10 = 100 by 24. The offsets in
    // paintEvent() repeat these numbers, so both must change together.
    QSize sizeHint() const override {
        const QFontMetricsF metrics(tavrinFont(this, TavrinTextStyle::callout));
        const double symbol = metrics.height();
        return {static_cast<int>(std::ceil(10 + symbol + 6 + metrics.horizontalAdvance(text()) + 10)),
                static_cast<int>(std::ceil(5 + metrics.height() + 5))};
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        const QColor card = toQColor(theme.card());
        const QColor color = toQColor(theme.textTertiary());
        const QFont font = tavrinFont(this, TavrinTextStyle::callout);
        const QString label = text();
        QPainter painter(this);
        // The label sits over the chart: every pixel of its slide repaints it.
        picture_.draw(painter, event->region(), QPointF(0, 0), size(), devicePixelRatioF(),
                      CachedPicture::Key().add(card).add(color).add(font.key()).add(label),
                      [&](QPainter& picture) {
                          fillCapsule(picture, rect(), card);
                          const QFontMetricsF metrics(font);
                          const double symbol = metrics.height();
                          SymbolImage::paint(picture, QRectF(10, (height() - symbol) / 2, symbol, symbol),
                                             "waveform.path.ecg", color);
                          picture.setFont(font);
                          picture.setPen(color);
                          // The text starts after padding, symbol and gap. The 26 taken off the
                          // width is 10 + 6 + 10, so at the hinted size the rectangle is just as
                          // wide as the text.
                          picture.drawText(QRectF(10 + symbol + 6, 0, width() - symbol - 26, height()),
                                           Qt::AlignLeft | Qt::AlignVCenter, label);
                      });
    }

private:
    CachedPicture picture_;
};

} // namespace

// The high-load pill: an accent dot and the text on a soft accent capsule,
// never wrapped or shrunk.
class MonitorWindowView::HighPill final : public QWidget {
    Q_OBJECT

public:
    explicit HighPill(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QString text() const { return text_; }
    // The hint depends on the text, so a new text asks for both a new geometry and a repaint. An
    // unchanged one costs nothing, which matters because refresh() sets it every time.
    void setText(const QString& text) {
        if (text != text_) {
            text_ = text;
            setAccessibleName(text_);
            updateGeometry();
            update();
        }
    }

    QSize sizeHint() const override {
        const QFontMetricsF metrics(tavrinFont(this, TavrinTextStyle::calloutStrong));
        // Padding 9, dot 6, gap 6, text, padding 9. A text 48 wide gives a pill of 78;
        // paintEvent() then draws it from 21 (9 + 6 + 6) over 78 - 30 = 48.
        return {static_cast<int>(std::ceil(9 + 6 + 6 + metrics.horizontalAdvance(text_) + 9)), 22};
    }
    // The same as the hint, so a layout has no smaller size to squeeze the pill to.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        fillCapsule(painter, rect(), toQColor(theme.accentSoft()));
        // No pen, or the dot would get an outline and grow past its 6 points. The text needs a pen
        // again, so one is set before it is drawn.
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(theme.accent()));
        painter.drawEllipse(QRectF(9, (height() - 6) / 2.0, 6, 6));
        painter.setFont(tavrinFont(this, TavrinTextStyle::calloutStrong));
        painter.setPen(toQColor(theme.accentText()));
        painter.drawText(QRectF(21, 0, width() - 30, height()), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

private:
    QString text_;
};

// The chart column's header: eyebrow, pill and legend when they fit, else
// the pill (or, at normal load, the eyebrow) and the legend.
class MonitorWindowView::ChartHeader final : public QWidget {
    Q_OBJECT

public:
    ChartHeader(TavrinEyebrow* eyebrow, HighPill* pill, QWidget* legend, QWidget* parent)
        : QWidget(parent), eyebrow_(eyebrow), pill_(pill), legend_(legend) {
        // Takes over the three widgets, which are placed without a layout. Qt hides a widget when
        // its parent changes, so they appear only through the setVisible() calls in relayout().
        eyebrow_->setParent(this);
        pill_->setParent(this);
        legend_->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Plain flags that refresh() sets together. Setting them moves nothing; relayout() has to
    // follow.
    bool showsPill = false;
    bool showsLegend = false;

    // Compares with the width of the complete row, eyebrow included even while it is hidden.
    // Leaving the eyebrow out once it is gone could make the row seem to fit again and switch back
    // and forth.
    bool isCompact() const { return fullWidth() > width(); }

    QSize sizeHint() const override {
        // Counts all three widgets whether shown or not, so the header keeps its height, and the
        // chart below its place, when the pill comes or goes.
        const int height = std::max(
            {eyebrow_->sizeHint().height(), pill_->sizeHint().height(), legend_->sizeHint().height()});
        return {fullWidth(), height};
    }
    // A minimum width of 0 lets the column become narrower than the full row; the compact form
    // depends on that.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

    void relayout() {
        const bool compact = isCompact();
        // The eyebrow gives way only to a pill. In a compact header at normal load it stays, so
        // something always leads the row.
        const bool eyebrow = !compact || !showsPill;
        eyebrow_->setVisible(eyebrow);
        pill_->setVisible(showsPill);
        legend_->setVisible(showsLegend);
        int x = 0;
        const auto place = [this, &x](QWidget* widget) {
            const QSize size = widget->sizeHint();
            // Uses the hinted size and centres it vertically: a widget 16 high in a header of 22
            // starts at 3.
            widget->setGeometry(x, (height() - size.height()) / 2, size.width(), size.height());
            x += size.width() + kSpacing;
        };
        if (eyebrow) {
            place(eyebrow_);
        }
        if (showsPill) {
            place(pill_);
        }
        if (showsLegend) {
            // At the trailing end, but never over what leads: too narrow a
            // header cuts the legend at its end instead. The spacer before it
            // is a member of the row, so the row's spacing flanks it too.
            const QSize size = legend_->sizeHint();
            const int leading = x > 0 ? x + kMinimumSpacer + kSpacing : 0;
            // With a compact pill 80 wide, x is 92 and the legend may start at 92 + 8 + 12 = 112
            // at the earliest. In a header of 380 a legend 150 wide goes to 230, flush with the
            // end; in one of 240 it stays at 112 and its last 22 are cut off.
            legend_->setGeometry(std::max(leading, width() - size.width()), (height() - size.height()) / 2,
                                 size.width(), size.height());
        }
    }

protected:
    // Covers changes of size only. A new text or flag at the same size needs a direct call to
    // relayout().
    void resizeEvent(QResizeEvent*) override { relayout(); }

private:
    int fullWidth() const {
        // Adds up the gaps as relayout() lays them. Eyebrow 120, pill 80 and legend 150 need 120 +
        // (12 + 80) + (12 + 8 + 12 + 150) = 394, so a header of 393 is already compact.
        int width = eyebrow_->sizeHint().width();
        if (showsPill) {
            width += kSpacing + pill_->sizeHint().width();
        }
        if (showsLegend) {
            width += kSpacing + kMinimumSpacer + kSpacing + legend_->sizeHint().width();
        }
        return width;
    }

    static constexpr int kSpacing = 12;
    static constexpr int kMinimumSpacer = 8;

    TavrinEyebrow* eyebrow_;
    HighPill* pill_;
    QWidget* legend_;
};

// The chart with its two overlays, neither of which takes the pointer.
class MonitorWindowView::ChartArea final : public QWidget {
    Q_OBJECT

public:
    ChartArea(MonitorLiveChart* chart, QWidget* parent) : QWidget(parent), chart_(chart) {
        chart_->setParent(this);
        ceiling_ = new ChartMarkText({}, this);
        // The mark covers a corner of the chart; without this it would take the pointer from the
        // chart there. The warming label sets the same attribute in its own constructor.
        ceiling_->setAttribute(Qt::WA_TransparentForMouseEvents);
        warming_ = new WarmingLabel(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    PlainTextBlock* ceiling() const { return ceiling_; }
    QWidget* warming() const { return warming_; }

    // Runs on a resize and also from refresh(), because a new ceiling text has a new size while
    // the area keeps its own.
    void relayout() {
        chart_->setGeometry(rect());
        const QSize mark = ceiling_->sizeHint();
        ceiling_->setGeometry(0, 0, mark.width(), mark.height());
        const QSize label = warming_->sizeHint();
        warming_->setGeometry((width() - label.width()) / 2, (height() - label.height()) / 2, label.width(),
                              label.height());
        // All three are siblings that overlap, so the two overlays are lifted above the chart that
        // fills the whole area.
        ceiling_->raise();
        warming_->raise();
    }

protected:
    void resizeEvent(QResizeEvent*) override { relayout(); }

private:
    MonitorLiveChart* chart_;
    PlainTextBlock* ceiling_;
    WarmingLabel* warming_;
};

// The page for the running app, on the shared services. The registry may not exist; a null pointer
// then stands for it, and its users here check for that.
MonitorWindowView::MonitorWindowView(QWidget* parent)
    : MonitorWindowView(SystemMonitorService::shared(), MonitorSensorsService::shared(),
                        ModuleRegistry::hasShared() ? &ModuleRegistry::shared() : nullptr,
                        &MonitorSensorsService::shared().workspace(), parent) {}

MonitorWindowView::MonitorWindowView(SystemMonitorService& monitor, MonitorSensorsService& sensors,
                                     ModuleRegistry* registry, platform::Workspace* workspace,
                                     QWidget* parent)
    : QWidget(parent), monitor_(monitor), sensors_(sensors), registry_(registry), workspace_(workspace),
      // Asked once: the library reads it from a system file on every call.
      coreCount_(static_cast<int>(std::max(1U, std::thread::hardware_concurrency()))),
      frames_(std::make_unique<FrameClock>(this)) {
    // Whoever ticks on it repaints what it moves.
    frames_->setRepaint([] {});
    // build() makes the widgets that refresh() fills, so it goes first. Subscribing before the
    // first refresh means that a value published in between is not missed.
    build();
    follow();
    refresh();
    exposure_ = std::make_unique<ViewExposure>(this, [this](bool seen) { seenChanged(seen); });
    // The callback reports changes, so a page that is already seen at this point is started by
    // hand. Should the callback have run as well, the checks in seenChanged() keep the second call
    // from starting anything twice.
    if (exposure_->isSeen()) {
        seenChanged(true);
    }
}

// Members are destroyed after this body, and child widgets later still, in the base destructor.
// Without the explicit delete at the end, the ring and the chart would outlive the frame clock
// they were given.
MonitorWindowView::~MonitorWindowView() {
    // Withdraw before the widgets go, so nothing published on the way out finds them half gone.
    exposure_.reset();
    viewing_.reset();
    subscriptions_.cancelAll();
    // The widgets that tick on the page's clock go before it.
    delete scroll_;
}

void MonitorWindowView::build() {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The page follows the width of the viewport. With no frame, no margins and both scroll bars
    // off, that width equals this widget's own, which is what arrange() goes by.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setAttribute(Qt::WA_TranslucentBackground);
    root->addWidget(scroll_);

    page_ = new QWidget;
    page_->setAttribute(Qt::WA_TranslucentBackground);
    auto* stack = new QVBoxLayout(page_);
    stack->setContentsMargins(static_cast<int>(horizontalPadding), static_cast<int>(topPadding),
                              static_cast<int>(horizontalPadding), static_cast<int>(bottomPadding));
    stack->setSpacing(static_cast<int>(spacing));

    // Processor card.
    auto* hero = new QWidget;
    auto* heroRow = new QHBoxLayout(hero);
    heroRow->setContentsMargins(0, 0, 0, 0);
    heroRow->setSpacing(22);
    auto* ringColumn = new QWidget(hero);
    // Fixed, so a wider window gives all its extra width to the chart column. The ring of 176 is
    // centred in it with 6 to spare on each side.
    ringColumn->setFixedWidth(188);
    auto* ringStack = new QVBoxLayout(ringColumn);
    ringStack->setContentsMargins(0, 0, 0, 0);
    ringStack->setSpacing(8);
    // Starts without values; the refresh() that follows build() supplies them. The ring and the
    // chart layers are given the same frame clock.
    ring_ = new MonitorCPURing(std::nullopt, std::nullopt, false, ringColumn, frames_.get());
    ring_->setFixedSize(176, 176);
    cores_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, ringColumn);
    cores_->setAlignment(Qt::AlignHCenter);
    cores_->setLineLimit(1);
    ringStack->addStretch(1);
    ringStack->addWidget(ring_, 0, Qt::AlignHCenter);
    ringStack->addWidget(cores_);
    ringStack->addStretch(1);
    heroRow->addWidget(ringColumn);
    heroRow->addWidget(new Divider(hero));

    auto* chartColumn = new QWidget(hero);
    auto* chartStack = new QVBoxLayout(chartColumn);
    chartStack->setContentsMargins(0, 0, 0, 0);
    chartStack->setSpacing(10);
    pill_ = new HighPill(chartColumn);
    // Created without a parent, as the eyebrow is: the ChartHeader constructor adopts both.
    auto* legend = new QWidget;
    auto* legendRow = new QHBoxLayout(legend);
    legendRow->setContentsMargins(0, 0, 0, 0);
    legendRow->setSpacing(12);
    legendUser_ = new MonitorLegendItem(MonitorLegendItem::Swatch::line, {}, legend);
    legendSystem_ = new MonitorLegendItem(MonitorLegendItem::Swatch::block, {}, legend);
    legendRow->addWidget(legendUser_);
    legendRow->addWidget(legendSystem_);
    header_ = new ChartHeader(new TavrinEyebrow(qs(std::string_view("monitor.page.lastTwoMinutes"))), pill_,
                              legend, chartColumn);
    chartStack->addWidget(header_);
    // The chart starts with the trace as it is now; refresh() hands over a new one only when it
    // differs. The callback turns a single sample into words, with the processor as focus.
    chart_ = new MonitorLiveChart(monitor_.cpuTrace().get(), MonitorLiveChart::Style::stacked, 100, 1,
                                  loc("monitor.page.history.cpu"), [](const MonitorTrace::Sample& sample) {
                                      return MonitorWindowText::describe(sample, MonitorFocus::cpu);
                                  });
    chart_->layers()->setFrameClock(frames_.get());
    chartArea_ = new ChartArea(chart_, chartColumn);
    // The only stretch in this column, so the chart takes whatever height header and footer leave
    // of the card's fixed height.
    chartStack->addWidget(chartArea_, 1);
    auto* footer = new ChartFooter(chartColumn);
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(0, 0, 0, 0);
    footerStart_ = new ChartMarkText({}, footer);
    footerNow_ = new ChartMarkText(qs(std::string_view("monitor.chart.now")), footer);
    footerRow->addWidget(footerStart_);
    footerRow->addSpacing(8);
    footerRow->addStretch(1);
    footerRow->addWidget(footerNow_);
    chartStack->addWidget(footer);
    heroRow->addWidget(chartColumn, 1);

    cpuCard_ = new TavrinPageCard(20, hero);
    cpuCard_->setFixedHeight(static_cast<int>(cpuCardHeight));
    stack->addWidget(cpuCard_);

    // Gauge row.
    gaugeRow_ = new QWidget;
    gaugeRow_->setFixedHeight(static_cast<int>(gaugeRowHeight));
    auto* gaugeLayout = new QHBoxLayout(gaugeRow_);
    gaugeLayout->setContentsMargins(0, 0, 0, 0);
    gaugeLayout->setSpacing(static_cast<int>(spacing));
    gpuGauge_ = new MonitorRingGauge({}, gaugeRow_);
    memoryGauge_ = new MonitorRingGauge({}, gaugeRow_);
    diskGauge_ = new MonitorRingGauge({}, gaugeRow_);
    for (auto* gauge : {gpuGauge_, memoryGauge_, diskGauge_}) {
        // Equal stretch gives equal shares. A hidden widget takes no room in a layout, so without
        // graphics the memory and disk gauges divide the row between them.
        gaugeLayout->addWidget(gauge, 1);
    }
    stack->addWidget(gaugeRow_);

    // Lower section.
    appsCard_ = new MonitorAppsCard({}, workspace_);
    // The card reports the choice and the page keeps it, because refresh() needs the focus to rank
    // the processes.
    appsCard_->setOnFocusChange([this](MonitorFocus focus) { setAppsFocus(focus); });

    sideColumn_ = new QWidget;
    auto* side = new QVBoxLayout(sideColumn_);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(static_cast<int>(spacing));

    auto* network = new QWidget;
    auto* networkStack = new QVBoxLayout(network);
    networkStack->setContentsMargins(0, 0, 0, 0);
    networkStack->setSpacing(8);
    networkStack->addWidget(new TavrinEyebrow(qs(std::string_view("monitor.page.network"))));
    // Symbol, title and history label are given here once. refresh() copies these inputs and
    // replaces only the value and the history, so the order of the fields matters here.
    downRow_ = new MonitorRateRow({QStringLiteral("arrow.down"),
                                   qs(std::string_view("monitor.page.down")),
                                   std::nullopt,
                                   {},
                                   qs(std::string_view("monitor.page.downHistory"))});
    upRow_ = new MonitorRateRow({QStringLiteral("arrow.up"),
                                 qs(std::string_view("monitor.page.up")),
                                 std::nullopt,
                                 {},
                                 qs(std::string_view("monitor.page.upHistory"))});
    networkStack->addWidget(downRow_);
    networkStack->addWidget(upRow_);
    networkStack->addStretch(1);
    side->addWidget(new TavrinPageCard(16, network));

    // The level is a placeholder until the first refresh() sets the level and whether it is
    // sensed.
    thermalCard_ = new MonitorThermalCard(MonitorThermal::normal);
    side->addWidget(thermalCard_);

    auto* battery = new QWidget;
    auto* batteryStack = new QVBoxLayout(battery);
    batteryStack->setContentsMargins(0, 0, 0, 0);
    batteryStack->setSpacing(8);
    batteryStack->addWidget(new TavrinEyebrow(qs(std::string_view("monitor.page.battery"))));
    auto* levelRow = new QHBoxLayout;
    levelRow->setSpacing(6);
    batteryLevel_ =
        new PlainTextBlock({}, TavrinTextStyle::metricOf(22, TavrinFontWeight::semibold), {}, battery);
    batteryLevel_->setLineLimit(1);
    batteryState_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, battery);
    batteryState_->setLineLimit(1);
    levelRow->addWidget(batteryLevel_, 0, Qt::AlignBottom);
    levelRow->addWidget(batteryState_, 1, Qt::AlignBottom);
    batteryStack->addLayout(levelRow);
    batteryBar_ = new TavrinProgressBar(0, 4, false, std::nullopt, battery);
    batteryStack->addWidget(batteryBar_);
    batteryCard_ = new BatteryCard(battery);
    side->addWidget(batteryCard_);
    side->addStretch(1);

    // Holds the apps card and the side column; arrange() turns it between row and column as the
    // width changes.
    lower_ = new QBoxLayout(QBoxLayout::LeftToRight);
    lower_->setContentsMargins(0, 0, 0, 0);
    lower_->setSpacing(static_cast<int>(spacing));
    lower_->addWidget(appsCard_, 1, Qt::AlignTop);
    lower_->addWidget(sideColumn_, 0, Qt::AlignTop);
    stack->addLayout(lower_);
    stack->addStretch(1);

    setClearScrollContent(*scroll_, page_);
    TavrinAccentWash::install(page_, washHeight);
    // Needs the lower layout with both its items in place, since it changes their alignment and
    // the side column's width.
    arrange();

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            // Goes through changed() like a published value, so a theme change on a hidden page
            // waits until it is seen.
            changed();
        }
    });
}

void MonitorWindowView::follow() {
    // Every published value rebuilds the page's texts; a hidden page only
    // notes that it is behind.
    const auto onChange = [this](const auto&) { changed(); };
    // The published value itself is ignored, as refresh() reads the sources again. One generic
    // callback therefore serves publishers of different types.
    subscriptions_.add(monitor_.cpuTrace().subscribeChanges(onChange));
    subscriptions_.add(monitor_.metrics().subscribeChanges(onChange));
    subscriptions_.add(monitor_.memoryPressure().subscribeChanges(onChange));
    subscriptions_.add(sensors_.gpuUsage.subscribeChanges(onChange));
    subscriptions_.add(sensors_.processUsages.subscribeChanges(onChange));
    subscriptions_.add(sensors_.thermal.subscribeChanges(onChange));
    subscriptions_.add(sensors_.thermalSensed.subscribeChanges(onChange));
    subscriptions_.add(sensors_.network.subscribeChanges(onChange));
    subscriptions_.add(sensors_.networkTrace.subscribeChanges(onChange));
    // Without a registry there is nothing to follow, and refresh() treats the resource alert as
    // off. With one, a layout change may switch that connection and with it the pill's text.
    if (registry_ != nullptr) {
        subscriptions_.add(registry_->layoutPublisher().subscribeChanges(onChange));
    }
}

void MonitorWindowView::changed() {
    // One sample publishes several values at once: draw them together, once.
    stale_ = true;
    if (refreshPosted_) {
        return;
    }
    // If five values are published in one go, the first call posts the refresh and the other four
    // return above, having only set the stale flag again. One refresh() then draws all five.
    refreshPosted_ = true;
    // Queued, so it runs after control returns to the event loop; by then the constructor has set
    // the exposure that the call reads. This widget is the receiver, so Qt drops the call if the
    // widget is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before refreshing, so a change published during refresh() can post the next
            // one. The stale flag may already be down if refresh() was called directly in the
            // meantime; then nothing is drawn twice. On an unseen page it stays up for
            // seenChanged().
            refreshPosted_ = false;
            if (stale_ && exposure_->isSeen()) {
                refresh();
            }
        },
        Qt::QueuedConnection);
}

void MonitorWindowView::setAppsFocus(MonitorFocus focus) {
    if (focus == appsFocus_) {
        // The same focus needs no new ranking. The card gets back the inputs it has, with the
        // page's focus stated again.
        appsCard_->setInputs({appsFocus_, appsCard_->inputs().processes, appsCard_->inputs().isMeasured,
                              appsCard_->inputs().highlightsFirst});
        return;
    }
    // Stored before refresh(), which ranks by it. The refresh is direct and not queued, so the
    // card shows the new ranking at once.
    appsFocus_ = focus;
    refresh();
}

void MonitorWindowView::refresh() {
    // Lowered before anything is read, so a change reported while refreshing raises it again and
    // is not lost.
    stale_ = false;
    const auto locale = LocalizationManager::appLocale();
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const MonitorTrace& trace = monitor_.cpuTrace().get();
    const SystemMetricsData& metrics = monitor_.metrics().get();

    // Processor card.
    const RingInputs ring = ringInputs(trace);
    ring_->setValues(ring.system, ring.user, ring.isHigh);
    cores_->setText(qs(MonitorPageModel::coresText(coreCount_)));
    cores_->setColor(theme.textSecondary());
    const bool alertOn =
        registry_ != nullptr && registry_->isConnectionEnabled(TavrinConnectionID::resourceAlert);
    pill_->setText(qs(highPillKey(alertOn)));
    const auto legendTexts = legend(trace, locale);
    // Without legend texts the labels keep their old ones, which do no harm because the header
    // hides the legend below.
    if (legendTexts) {
        legendUser_->setText(qs(legendTexts->user));
        legendSystem_->setText(qs(legendTexts->system));
    }
    // Taken before the two flags change and compared after. A pill that appears, for example, adds
    // its width and a gap of 12 to the hint.
    const QSize headerHint = header_->sizeHint();
    header_->showsPill = ring.isHigh;
    header_->showsLegend = legendTexts.has_value();
    // The column lays out again only for a header of another size.
    if (header_->sizeHint() != headerHint) {
        header_->updateGeometry();
    }
    // Needed even when the header keeps its size, since a flag or text can change without a resize
    // event.
    header_->relayout();

    // refresh() runs for any source, such as network or battery values, so the chart is left alone
    // unless its own trace is new.
    if (!(chart_->trace() == trace)) {
        chart_->setTrace(trace);
    }
    const bool warming = chartOverlay(trace) == ChartOverlay::warming;
    chartArea_->ceiling()->setText(qs(locPercent(1, locale)));
    chartArea_->ceiling()->setColor(theme.textTertiary());
    // The ceiling mark and the warming label exclude each other: a chart that is still warming up
    // shows no scale.
    chartArea_->ceiling()->setVisible(!warming);
    chartArea_->warming()->setVisible(warming);
    // Follows the new ceiling text, whose size decides the mark's geometry.
    chartArea_->relayout();
    refreshFooter();

    // Gauges: graphics only with a reading.
    const auto row =
        MonitorPageModel::gauges(metrics, monitor_.memoryPressure().get(), sensors_.gpuUsage.get(), locale);
    const auto inputsOf = [](const Gauge& gauge) {
        return MonitorRingGauge::Inputs{qs(gauge.title), gauge.value, qs(gauge.figure), qs(gauge.detail),
                                        gauge.isWarning};
    };
    // Three gauges mean graphics, memory and disk, in that order; without a graphics reading the
    // first is missing.
    const bool hasGraphics = row.size() == 3;
    gpuGauge_->setVisible(hasGraphics);
    if (hasGraphics) {
        gpuGauge_->setInputs(inputsOf(row[0]));
    }
    // Counted from the end, so memory and disk are found either way: at 1 and 2 of three, at 0 and
    // 1 of two. The list must hold at least two gauges, because the unsigned size would wrap below
    // that.
    memoryGauge_->setInputs(inputsOf(row[row.size() - 2]));
    diskGauge_->setInputs(inputsOf(row[row.size() - 1]));

    // Applications.
    const auto& usages = sensors_.processUsages.get();
    auto ranked = ProcessRanking::ranked(usages, appsFocus_);
    // Worked out before the next line moves the ranked list into the card's inputs; afterwards the
    // list can no longer be relied on.
    const bool highlights = highlightsFirst(appsFocus_, ring.isHigh, ranked);
    appsCard_->setInputs({appsFocus_, std::move(ranked), !usages.empty(), highlights});

    // Side column.
    const RateRows rates =
        MonitorPageModel::rateRows(sensors_.network.get(), sensors_.networkTrace.get(), locale);
    const auto optionalText = [](const std::optional<std::string>& text) {
        // These are finished texts, so the overload without a lookup applies. A missing rate stays
        // missing and does not become an empty text.
        return text ? std::optional<QString>(qs(*text)) : std::nullopt;
    };
    // Works on a copy of the row's inputs, so symbol, title and history label from build()
    // survive.
    auto down = downRow_->inputs();
    down.value = optionalText(rates.down);
    down.history = rates.downHistory;
    downRow_->setInputs(std::move(down));
    auto up = upRow_->inputs();
    up.value = optionalText(rates.up);
    up.history = rates.upHistory;
    upRow_->setInputs(std::move(up));

    // The level is handed over even when nothing is sensed; the card then keeps it without showing
    // it. Each setter returns early if its value is unchanged.
    thermalCard_->setThermal(sensors_.thermal.get());
    thermalCard_->setSensed(sensors_.thermalSensed.get());

    batteryCard_->setVisible(metrics.hasBattery);
    // Without a battery the card is hidden and its widgets keep their last contents, which the
    // next reading with a battery replaces.
    if (metrics.hasBattery) {
        const Battery battery = MonitorPageModel::battery(metrics, locale);
        batteryLevel_->setText(qs(battery.level));
        batteryLevel_->setColor(theme.textPrimary());
        batteryState_->setText(qs(battery.stateKey));
        batteryState_->setColor(theme.textSecondary());
        batteryBar_->setValue(battery.bar);
        batteryBar_->setOverrideColor(toQColor(theme.textSecondary()));
        // Built from the two labels, so it has to come after their texts are set.
        batteryCard_->setAccessibleName(qs(std::string_view("monitor.page.battery")) + QStringLiteral(", ") +
                                        batteryLevel_->text() + QStringLiteral(", ") + batteryState_->text());
    }
}

// The label depends on the present time as well as on the trace, so it can change without a new
// sample. refresh() calls this, and so does the timer, once a second while the page is seen.
void MonitorWindowView::refreshFooter() {
    footerStart_->setText(
        qs(MonitorWindowText::startLabel(monitor_.cpuTrace().get(), ViewTiming::clock().now())));
    footerStart_->setColor(ViewEnvironment::theme(this).textTertiary());
    footerNow_->setColor(ViewEnvironment::theme(this).textTertiary());
}

void MonitorWindowView::arrange() {
    // The page's own width is what the scroll view offers its content.
    const bool wide = isWide(width());
    // Both conditions count. build() starts the layout left to right, so a page that is narrow
    // from the beginning must still be turned, even if the flag already says narrow.
    if (wide == isWide_ &&
        lower_->direction() == (wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom)) {
        return;
    }
    isWide_ = wide;
    if (wide) {
        lower_->setDirection(QBoxLayout::LeftToRight);
        // Side by side, each column keeps its own height at the top; without the alignment the
        // shorter one would be stretched to match the taller.
        lower_->setAlignment(appsCard_, Qt::AlignTop);
        lower_->setAlignment(sideColumn_, Qt::AlignTop);
        sideColumn_->setFixedWidth(static_cast<int>(sideColumnWidth));
    } else {
        lower_->setDirection(QBoxLayout::TopToBottom);
        // Stacked, the cards fill the cells they are given, so the alignment of the wide form is
        // taken away.
        lower_->setAlignment(appsCard_, {});
        lower_->setAlignment(sideColumn_, {});
        // setFixedWidth() in the wide form sets both minimum and maximum. Both must be released,
        // or the column would keep its narrow width when it stands under the apps card.
        sideColumn_->setMinimumWidth(0);
        sideColumn_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// Starts and stops what the page needs only while it is seen. The checks before each start make a
// repeated call with true harmless.
void MonitorWindowView::seenChanged(bool seen) {
    if (!seen) {
        footerTimer_.cancel();
        // The viewing object exists only while the page is seen; dropping it ends that period for
        // the two services it was made with.
        viewing_.reset();
        return;
    }
    if (!viewing_) {
        viewing_ = std::make_unique<MonitorPageViewing>(monitor_, sensors_);
    }
    if (!footerTimer_.isScheduled()) {
        footerTimer_ = platform::Timer::every(ViewTiming::runLoop(), 1.0, [this] { refreshFooter(); });
    }
    // Catches up on changes that arrived while the page was unseen, in one refresh however many
    // there were.
    if (stale_) {
        refresh();
    }
}

void MonitorWindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Whether the page is wide depends on its width, so this is checked on each resize; arrange()
    // returns at once if the form stays the same.
    arrange();
}

QString MonitorWindowView::coresText() const {
    return cores_->text();
}

bool MonitorWindowView::showsHighPill() const {
    // The flag from the last refresh(), which holds even if the page itself is not on screen.
    return header_->showsPill;
}

QString MonitorWindowView::highPillText() const {
    return pill_->text();
}

bool MonitorWindowView::showsCompactHeader() const {
    // Computed from the present widths on each call, so it follows a resize without being stored.
    return header_->isCompact();
}

QWidget* MonitorWindowView::chartHeader() const {
    return header_;
}

QWidget* MonitorWindowView::highPill() const {
    return pill_;
}

std::vector<MonitorLegendItem*> MonitorWindowView::legendItems() const {
    return {legendUser_, legendSystem_};
}

bool MonitorWindowView::showsLegend() const {
    return header_->showsLegend;
}

bool MonitorWindowView::showsWarmingLabel() const {
    // Asks for isHidden() and not isVisible(), which would also be false whenever the page or its
    // window is not shown.
    return !chartArea_->warming()->isHidden();
}

bool MonitorWindowView::showsCeilingMark() const {
    return !chartArea_->ceiling()->isHidden();
}

QString MonitorWindowView::footerStartText() const {
    return footerStart_->text();
}

std::vector<MonitorRingGauge*> MonitorWindowView::gauges() const {
    std::vector<MonitorRingGauge*> shown;
    // Left to right as in the row. Only a gauge hidden by refresh() is left out, so the list has
    // two or three entries whether or not the page is on screen.
    for (auto* gauge : {gpuGauge_, memoryGauge_, diskGauge_}) {
        if (!gauge->isHidden()) {
            shown.push_back(gauge);
        }
    }
    return shown;
}

QString MonitorWindowView::batteryLevelText() const {
    return batteryLevel_->text();
}

QString MonitorWindowView::batteryStateText() const {
    return batteryState_->text();
}

#include "MonitorWindowView.moc"
