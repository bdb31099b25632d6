/*
 * Lays out the performance page's widgets once and afterwards only refills them. A new snapshot, a
 * new width or a theme change ends in the same refresh, which asks SensorsDashboardModel for the
 * cards and texts and pushes them into the existing widgets. The help popover runs on a separate
 * path: the info button flips the caller's flag through the binding, and syncHelp opens or closes
 * the popover to match it. The flag stays the single source of truth, so a dismissal by an outside
 * click is written back to it when the popover is destroyed.
 */
#include "Features/Monitor/Views/SensorsDashboardView.h"

#include "Core/Localization/Loc.h"
#include "Features/Monitor/ViewModels/SensorsDashboardModel.h"
#include "Features/Monitor/Views/MetricGaugeCardView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kInfoLineHeight = 18;
constexpr int kPopoverWidth = 260;
constexpr TavrinTextStyle kInfoSymbolStyle{10.5, TavrinFontWeight::medium, TavrinFontDesign::standard, false};

// Reading is filled by position, so this order must match the one it declares.
MetricGaugeCardView::Reading readingOf(const SensorsDashboardModel::Card& card) {
    return {QString::fromStdString(card.icon),
            QString::fromStdString(card.title),
            QString::fromStdString(card.value),
            QString::fromStdString(card.unit),
            QString::fromStdString(card.detail),
            card.percentage,
            card.level};
}

} // namespace

SensorsDashboardView::SensorsDashboardView(const SystemMetricsData& metrics, double availableWidth,
                                           HelpBinding showInactiveMemoryHelp, QWidget* parent)
    : QWidget(parent), metrics_(metrics), availableWidth_(availableWidth),
      help_(std::move(showInactiveMemoryHelp)) {
    setObjectName(QStringLiteral("sensorsDashboard"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // All slots are made here with empty readings; refresh decides how many show. The equal
    // stretch shares the width among the visible cards, as a hidden one takes no room in the
    // layout.
    for (auto& card : cards_) {
        card = new MetricGaugeCardView({}, {}, {}, {}, {}, 0, MetricLevel::normal);
        row->addWidget(card, 1, Qt::AlignVCenter);
    }
    // This makes the cards children of the page. It has to come before refresh, since showing a
    // card that has no parent would open it as a window of its own.
    column->addLayout(row);

    auto* infoLine = new QWidget;
    infoLine->setFixedHeight(kInfoLineHeight);
    auto* line = new QHBoxLayout(infoLine);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    inactive_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    inactive_->setLineLimit(1);
    line->addWidget(inactive_, 0, Qt::AlignVCenter);

    info_ = new QPushButton;
    info_->setObjectName(QStringLiteral("sensorsDashboardInfo"));
    info_->setFlat(true);
    info_->setCursor(Qt::PointingHandCursor);
    info_->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; }"));
    const QString infoLabel = QString::fromStdString(loc("perf.ramInfo"));
    info_->setToolTip(plainToolTip(infoLabel));
    info_->setAccessibleName(infoLabel);
    auto* symbol = new SymbolImage(QStringLiteral("info.circle"), info_);
    symbol->setPointSize(kInfoSymbolStyle.size);
    // Lets presses and the pointer reach the button beneath the symbol.
    symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Read after the point size is set, because the hint depends on it.
    info_->setFixedSize(symbol->sizeHint());
    connect(info_, &QPushButton::clicked, this, [this] {
        if (help_.set) {
            // A missing getter counts as closed, so the click then writes true.
            help_.set(!(help_.get && help_.get()));
        }
        // Reads the flag again instead of assuming the write took effect. If the setter has
        // already called syncHelp, this second call changes nothing.
        syncHelp();
    });
    line->addWidget(info_, 0, Qt::AlignVCenter);
    line->addStretch(1);
    footprint_ = new TavrinEyebrow({});
    footprint_->setLineLimit(1);
    line->addWidget(footprint_, 0, Qt::AlignVCenter);
    column->addWidget(infoLine);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            refresh();
        }
    });
    // Comes last because refresh uses every widget built above.
    refresh();
}

SensorsDashboardView::~SensorsDashboardView() {
    if (popover_) {
        // The page that holds the flag may be going too: tell it nothing.
        popover_->disconnect(this);
        delete popover_.data();
    }
}

std::string SensorsDashboardView::memoryDetail(const SystemMetricsData& metrics) {
    return SensorsDashboardModel::memoryDetail(metrics);
}

void SensorsDashboardView::setMetrics(const SystemMetricsData& metrics) {
    metrics_ = metrics;
    refresh();
}

void SensorsDashboardView::setAvailableWidth(double availableWidth) {
    availableWidth_ = availableWidth;
    refresh();
}

// Tests isHidden rather than isVisible, so the answer is right even before the page itself is on
// screen.
std::vector<MetricGaugeCardView*> SensorsDashboardView::cards() const {
    std::vector<MetricGaugeCardView*> shown;
    for (auto* card : cards_) {
        if (!card->isHidden()) {
            shown.push_back(card);
        }
    }
    return shown;
}

// Matches model cards to slots by index: with three cards, slots 0 to 2 are filled and shown and
// slot 3 is hidden. An open popover is not touched.
void SensorsDashboardView::refresh() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto cards = SensorsDashboardModel::cards(metrics_, availableWidth_);
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        if (i < cards.size()) {
            cards_[i]->setReading(readingOf(cards[i]));
            cards_[i]->setVisible(true);
        } else {
            cards_[i]->setVisible(false);
        }
    }
    inactive_->setText(QString::fromStdString(SensorsDashboardModel::inactiveCacheText(metrics_)));
    inactive_->setColor(theme.neutrals.textSecondary);
    if (auto* symbol = info_->findChild<SymbolImage*>()) {
        symbol->setColor(
            toQColor(theme.increaseContrast ? theme.neutrals.textSecondary : theme.neutrals.textTertiary));
    }
    footprint_->setText(QString::fromStdString(SensorsDashboardModel::footprintText(metrics_)));
}

// Safe to repeat: it acts only when the flag and the popover disagree.
void SensorsDashboardView::syncHelp() {
    const bool shown = help_.get && help_.get();
    if (shown && !popover_) {
        openPopover();
    } else if (!shown && popover_) {
        // Closing schedules the deletion for a later pass of the event loop; popover_ becomes null
        // by itself at that point.
        popover_->close();
    }
}

void SensorsDashboardView::openPopover() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    auto* popover = new QWidget(this, Qt::Popup | Qt::FramelessWindowHint);
    popover->setObjectName(QStringLiteral("sensorsDashboardHelp"));
    // Ties dismissal to destruction, which is what the destroyed handler below relies on to learn
    // of an outside click.
    popover->setAttribute(Qt::WA_DeleteOnClose);
    // The press that closes it goes no further: replayed on the info button
    // (as X11 does once the grab ends) its click would open it again.
    popover->setAttribute(Qt::WA_NoMouseReplay);
    ViewEnvironment::setTheme(popover, theme);
    popover->setAutoFillBackground(true);
    QPalette palette = popover->palette();
    palette.setColor(QPalette::Window, toQColor(theme.cardRaised()));
    popover->setPalette(palette);
    auto* column = new QVBoxLayout(popover);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    auto* title = new PlainTextBlock(QString::fromStdString(loc("perf.whatIsInactiveRAM")),
                                     TavrinTextStyle::headline, theme.textPrimary());
    auto* body = new PlainTextBlock(QString::fromStdString(loc("perf.inactiveRAMExplanation")),
                                    TavrinTextStyle::callout, theme.textSecondary());
    column->addWidget(title);
    column->addWidget(body);
    popover->setFixedWidth(kPopoverWidth);
    // The wrapped text's height depends on the width, so it is asked of the layout, margins
    // included. A layout without such a dependency returns -1, and the size hint is used.
    popover->setFixedHeight(column->heightForWidth(kPopoverWidth) > 0 ? column->heightForWidth(kPopoverWidth)
                                                                      : popover->sizeHint().height());
    // Above the button, its arrow edge at the bottom.
    const QPoint anchor = info_->mapToGlobal(QPoint(info_->width() / 2, 0));
    // Centred on the button with a gap of 4: for an anchor at (500, 300) and a height of 120, the
    // popover goes to (370, 176) and ends at 296.
    popover->move(anchor.x() - kPopoverWidth / 2, anchor.y() - popover->height() - 4);
    // A click outside closes it: the page hears that the help is gone.
    connect(popover, &QObject::destroyed, this, [this] {
        // When syncHelp did the closing the flag is already false, so nothing is written twice.
        if (help_.set && help_.get && help_.get()) {
            help_.set(false);
        }
    });
    popover_ = popover;
    popover->show();
}
