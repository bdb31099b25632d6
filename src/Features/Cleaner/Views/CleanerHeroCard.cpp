#include "Features/Cleaner/Views/CleanerHeroCard.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Views/CleanerDiskRing.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr const char* kDash = "\u2014";

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The legend's swatch: a filled circle of 8.
class LegendDot final : public QWidget {
    Q_OBJECT

public:
    explicit LegendDot(QWidget* parent) : QWidget(parent) {
        setFixedSize(8, 8);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    void setColor(const QColor& color) {
        if (color_ != color) {
            color_ = color;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(rect());
    }

private:
    QColor color_;
};

QColor withAlpha(const TavrinRGB& rgb, double alpha) {
    QColor color = toQColor(rgb);
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

} // namespace

CleanerHeroCard::CleanerHeroCard(std::function<void()> scan, std::function<void()> cancelScan,
                                 QWidget* parent)
    : QWidget(parent) {
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);

    auto* header = new QHBoxLayout;
    title_ = new TavrinEyebrow({}, std::nullopt, content);
    total_ = new PlainTextBlock({}, TavrinTextStyle::metricOf(11, TavrinFontWeight::medium), {}, content);
    total_->setLineLimit(1);
    header->addWidget(title_, 0, Qt::AlignVCenter);
    header->addStretch(1);
    header->addSpacing(8);
    header->addWidget(total_, 0, Qt::AlignVCenter);
    stack->addLayout(header);

    ring_ = new CleanerDiskRing(content);
    ring_->setFixedSize(216, 216);
    stack->addWidget(ring_, 0, Qt::AlignHCenter);

    auto* legend = new QVBoxLayout;
    legend->setSpacing(7);
    const std::array<const char*, 3> titles{"cleaner.legend.used", "cleaner.legend.recoverable",
                                            "cleaner.legend.free"};
    for (std::size_t row = 0; row < titles.size(); ++row) {
        auto* line = new QWidget(content);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        dots_.at(row) = new LegendDot(line);
        legendTitles_.at(row) =
            new PlainTextBlock(qs(loc(titles.at(row))), TavrinTextStyle::callout, {}, line);
        legendTitles_.at(row)->setLineLimit(1);
        legend_.at(row) =
            new PlainTextBlock(qs(kDash), TavrinTextStyle::metricOf(11, TavrinFontWeight::medium), {}, line);
        legend_.at(row)->setLineLimit(1);
        layout->addWidget(dots_.at(row), 0, Qt::AlignVCenter);
        layout->addWidget(legendTitles_.at(row), 0, Qt::AlignVCenter);
        layout->addStretch(1);
        layout->addSpacing(8);
        layout->addWidget(legend_.at(row), 0, Qt::AlignVCenter);
        rows_.at(row) = line;
        legend->addWidget(line);
    }
    stack->addLayout(legend);
    stack->addStretch(1);

    scan_ = new TavrinPrimaryButton(qs(loc("cleaner.page.scanNow")), QStringLiteral("magnifyingglass"), false,
                                    true, 40, std::move(scan), content);
    cancel_ = new TavrinSecondaryButton(qs(loc("cleaner.cancelScan")), std::nullopt, false, true, 40,
                                        std::move(cancelScan), content);
    cancel_->hide();
    stack->addWidget(scan_);
    stack->addWidget(cancel_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TavrinPageCard(20, content, this));

    applyTheme();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); });
}

CleanerHeroCard::~CleanerHeroCard() = default;

void CleanerHeroCard::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    total_->setColor(theme.textTertiary());
    for (std::size_t row = 0; row < legend_.size(); ++row) {
        legendTitles_.at(row)->setColor(theme.textSecondary());
        legend_.at(row)->setColor(theme.textPrimary());
    }
    static_cast<LegendDot*>(dots_[0])->setColor(withAlpha(theme.textTertiary(), 0.55));
    static_cast<LegendDot*>(dots_[1])->setColor(toQColor(theme.accent()));
    static_cast<LegendDot*>(dots_[2])->setColor(toQColor(theme.track()));
}

void CleanerHeroCard::setState(const CleanerWindowRules::PageState& state) {
    namespace Rules = CleanerWindowRules;
    title_->setText(qs(Rules::diskTitle(state.disk)));
    const auto total = Rules::diskTotal(state.disk);
    total_->setVisible(total.has_value());
    total_->setText(qs(total.value_or(std::string())));

    const auto ring = Rules::heroRing(state);
    ring_->setInputs({.arcs = ring.arcs,
                      .scanProgress = ring.scanProgress,
                      .value = ring.value,
                      .caption = ring.caption,
                      .valueIsAccent = ring.valueIsAccent,
                      .selectionShare = ring.selectionShare,
                      .accessibilityText = ring.accessibilityText,
                      .lineWidth = 18});

    const auto legend = Rules::heroLegend(state);
    legend_[0]->setText(qs(legend.used.value_or(kDash)));
    legend_[1]->setText(qs(legend.recoverable));
    legend_[2]->setText(qs(legend.free.value_or(kDash)));
    // A row is read as one: its title with its value.
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        rows_.at(row)->setAccessibleName(legendTitles_.at(row)->text() + QStringLiteral(" ") +
                                         legend_.at(row)->text());
    }

    const auto button = Rules::heroButton(state.isScanning, state.hasScanned);
    cancel_->setVisible(button == Rules::HeroButton::cancelScan);
    scan_->setVisible(button != Rules::HeroButton::cancelScan);
    scan_->setTitle(
        qs(loc(button == Rules::HeroButton::rescan ? "cleanerWindow.rescan" : "cleaner.page.scanNow")));
    scan_->setEnabled(!state.isCleaning);
}

#include "CleanerHeroCard.moc"
