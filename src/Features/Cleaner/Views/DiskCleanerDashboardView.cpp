#include "Features/Cleaner/Views/DiskCleanerDashboardView.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Models/CleanerItem.h"
#include "Features/Cleaner/Services/DiskCleanerServiceProtocol.h"
#include "Features/Cleaner/Views/CleanerCardSurface.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/CachedPicture.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

namespace Rules = DiskCleanerDashboardRules;

constexpr int kLeftColumnWidth = 150;
constexpr int kColumnSpacing = 14;
constexpr int kTopInset = 2;
constexpr int kLeftSpacing = 4;
constexpr int kRowHeight = static_cast<int>(DiskCleanerDashboardRules::kRowHeight);
constexpr int kRowInset = 10;
constexpr int kRowSpacing = 8;
constexpr int kRowGap = 6;
constexpr int kIconWidth = 16;
constexpr double kCardRadius = 12;
// The large total gives up to a fifth of its size before it is cut short.
constexpr double kTotalMinimumScale = 0.8;
constexpr int kHintSpacing = 4;
constexpr double kSpinnerSide = 16;
// The lead steps one spoke at a time, twelve to a turn each second.
constexpr double kSpinnerRate = 12;

constexpr TavrinTextStyle kIconStyle{10, TavrinFontWeight::semibold, TavrinFontDesign::standard, false};

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// The small indeterminate spinner under the scanning state. It turns on the
// frame clock, which stands still while the spinner is not seen.
class ScanSpinner final : public QWidget {
    Q_OBJECT

public:
    ScanSpinner() : clock_(this) {
        setObjectName(QStringLiteral("cleanerDashboardSpinner"));
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(static_cast<int>(kSpinnerSide), static_cast<int>(kSpinnerSide));
        start_ = clock_.now();
        spinning_ = clock_.subscribe([](double) {}, kSpinnerRate);
    }
    const FrameClock& frameClock() const { return clock_; }
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        TavrinButtonRow::paintSpinner(painter, QRectF(rect()).center(), kSpinnerSide,
                                      toQColor(ViewEnvironment::theme(this).textSecondary()),
                                      clock_.now() - start_);
    }

private:
    FrameClock clock_;
    double start_ = 0;
    platform::Subscription spinning_;
};

QWidget* divider() {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("cleanerDashboardDivider"));
    line->setFixedHeight(static_cast<int>(DiskCleanerDashboardRules::kDividerHeight));
    line->setAutoFillBackground(true);
    return line;
}

using RowAccessible =
    CombinedAccessible<DiskCleanerDashboardView::CategoryRow, &DiskCleanerDashboardView::CategoryRow::label,
                       QAccessible::StaticText>;

} // namespace

DiskCleanerDashboardView::CategoryRow::CategoryRow(QWidget* parent) : QWidget(parent) {
    installAccessibleInterface<CategoryRow, RowAccessible>();
    setObjectName(QStringLiteral("cleanerDashboardRow"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(kRowHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kRowInset, 0, kRowInset, 0);
    layout->setSpacing(kRowSpacing);
    auto* iconSlot = new QWidget;
    iconSlot->setFixedWidth(kIconWidth);
    auto* iconLayout = new QHBoxLayout(iconSlot);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    icon_ = new SymbolImage;
    icon_->setPointSize(kIconStyle.size);
    iconLayout->addWidget(icon_, 0, Qt::AlignCenter);
    layout->addWidget(iconSlot);
    title_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    title_->setLineLimit(1);
    layout->addWidget(title_, 1, Qt::AlignVCenter);
    layout->addSpacing(kRowGap);
    bytes_ = new PlainTextBlock({}, TavrinTextStyle::metric, {});
    bytes_->setLineLimit(1);
    bytes_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(bytes_, 0, Qt::AlignVCenter);
}

DiskCleanerDashboardView::CategoryRow::~CategoryRow() = default;

void DiskCleanerDashboardView::CategoryRow::set(const Rules::CategoryTotal& total) {
    total_ = total;
    icon_->setSystemName(text(CleanerCategories::iconName(total.category)));
    title_->setText(text(CleanerCategories::localizedTitle(total.category)));
    bytes_->setText(text(CleanerItem::format(total.bytes)));
}

void DiskCleanerDashboardView::CategoryRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    icon_->setColor(toQColor(theme.textSecondary()));
    title_->setColor(theme.textPrimary());
    bytes_->setColor(theme.textSecondary());
}

QString DiskCleanerDashboardView::CategoryRow::label() const {
    return title_->text() + QStringLiteral(", ") + bytes_->text();
}

DiskCleanerDashboardView::DiskCleanerDashboardView(DiskCleanerServiceProtocol& cleanerService,
                                                   bool hasScannedAtLeastOnce, QWidget* parent)
    : QWidget(parent), cleanerService_(cleanerService), hasScannedAtLeastOnce_(hasScannedAtLeastOnce) {
    setObjectName(QStringLiteral("cleanerDashboard"));
    setAttribute(Qt::WA_TranslucentBackground);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);

    const auto emptyBlock = [](Body body, QWidget* action) {
        const auto state = Rules::emptyState(body);
        return new TavrinEmptyState(text(state.systemImage), text(loc(state.titleKey)),
                                    text(loc(state.messageKey)), action);
    };
    scanning_ = emptyBlock(Body::scanning, new ScanSpinner);
    prompt_ = emptyBlock(Body::prompt, nullptr);
    nothing_ = emptyBlock(Body::nothingToClean, nullptr);
    for (auto* block : {scanning_, prompt_, nothing_}) {
        stack_->addWidget(block);
    }

    summary_ = new QWidget;
    summary_->setObjectName(QStringLiteral("cleanerDashboardSummary"));
    auto* columns = new QHBoxLayout(summary_);
    columns->setContentsMargins(0, kTopInset, 0, 0);
    columns->setSpacing(kColumnSpacing);

    auto* left = new QWidget;
    left->setFixedWidth(kLeftColumnWidth);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(kLeftSpacing);
    found_ = new TavrinEyebrow(text(loc("cleaner.zodiz.found")));
    leftColumn->addWidget(found_);
    total_ = new PlainTextBlock({}, TavrinTextStyle::metricLarge, {});
    total_->setObjectName(QStringLiteral("cleanerDashboardTotal"));
    total_->setLineLimit(1);
    leftColumn->addWidget(total_);
    counts_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    counts_->setObjectName(QStringLiteral("cleanerDashboardCounts"));
    leftColumn->addWidget(counts_);
    leftColumn->addStretch(1);
    auto* hintRow = new QHBoxLayout;
    hintRow->setContentsMargins(0, 0, 0, 0);
    hintRow->setSpacing(kHintSpacing);
    hintIcon_ = new SymbolImage(QStringLiteral("eye"));
    hintIcon_->setPointSize(TavrinTextStyle::callout.size);
    hintRow->addWidget(hintIcon_, 0, Qt::AlignVCenter);
    hint_ = new PlainTextBlock(text(loc("cleaner.zodiz.reviewHint")), TavrinTextStyle::callout, {});
    hint_->setObjectName(QStringLiteral("cleanerDashboardHint"));
    hintRow->addWidget(hint_, 1, Qt::AlignVCenter);
    leftColumn->addLayout(hintRow);
    columns->addWidget(left);

    card_ = new CleanerCardSurface(kCardRadius);
    card_->setObjectName(QStringLiteral("cleanerDashboardCard"));
    card_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* cardColumn = new QVBoxLayout(card_);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i > 0) {
            dividers_[i - 1] = divider();
            cardColumn->addWidget(dividers_[i - 1]);
        }
        rows_[i] = new CategoryRow;
        cardColumn->addWidget(rows_[i]);
    }
    dividers_.back() = divider();
    cardColumn->addWidget(dividers_.back());
    moreRow_ = new QWidget;
    moreRow_->setFixedHeight(static_cast<int>(Rules::kMoreMinimumHeight));
    auto* moreLayout = new QHBoxLayout(moreRow_);
    moreLayout->setContentsMargins(kRowInset, 0, kRowInset, 0);
    more_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    more_->setObjectName(QStringLiteral("cleanerDashboardMore"));
    moreLayout->addWidget(more_, 1, Qt::AlignVCenter);
    cardColumn->addWidget(moreRow_);
    columns->addWidget(card_, 1, Qt::AlignTop);
    stack_->addWidget(summary_);

    const auto follow = [this](const auto&) { refresh(); };
    subscriptions_.add(cleanerService_.foundItems().subscribeChanges(follow));
    subscriptions_.add(cleanerService_.isScanning().subscribeChanges(follow));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
        if ((changes & ViewEnvironment::textScaleChanged) != 0) {
            fitTotal();
        }
    }));
    applyTheme();
    refresh();
}

DiskCleanerDashboardView::~DiskCleanerDashboardView() = default;

void DiskCleanerDashboardView::setHasScannedAtLeastOnce(bool hasScannedAtLeastOnce) {
    if (hasScannedAtLeastOnce == hasScannedAtLeastOnce_) {
        return;
    }
    hasScannedAtLeastOnce_ = hasScannedAtLeastOnce;
    refresh();
}

TavrinEmptyState* DiskCleanerDashboardView::emptyState() const {
    switch (body_) {
    case Body::scanning:
        return scanning_;
    case Body::prompt:
        return prompt_;
    case Body::nothingToClean:
        return nothing_;
    case Body::summary:
        break;
    }
    return nullptr;
}

std::size_t DiskCleanerDashboardView::shownRowCount() const {
    return static_cast<std::size_t>(
        std::count_if(rows_.begin(), rows_.end(), [](const CategoryRow* row) { return !row->isHidden(); }));
}

int DiskCleanerDashboardView::shownDividerCount() const {
    return static_cast<int>(std::count_if(dividers_.begin(), dividers_.end(),
                                          [](const QWidget* line) { return !line->isHidden(); }));
}

QSize DiskCleanerDashboardView::sizeHint() const {
    return stack_->currentWidget() != nullptr ? stack_->currentWidget()->sizeHint() : QSize();
}

QSize DiskCleanerDashboardView::minimumSizeHint() const {
    // It takes whatever room the page leaves it.
    return {0, 0};
}

void DiskCleanerDashboardView::refresh() {
    const auto& items = cleanerService_.foundItems().get();
    const Body body = Rules::body(!items.empty(), cleanerService_.isScanning().get(), hasScannedAtLeastOnce_);
    if (body == Body::summary) {
        const auto summary = Rules::summary(items, cardRoom());
        categoryCount_ = summary.categoryCount;
        total_->setText(text(summary.total));
        fitTotal();
        counts_->setText(text(summary.counts));
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const bool shown = i < summary.rows.size();
            rows_[i]->setVisible(shown);
            if (i > 0) {
                dividers_[i - 1]->setVisible(shown);
            }
            if (shown) {
                rows_[i]->set(summary.rows[i]);
            }
        }
        dividers_.back()->setVisible(summary.moreCategories.has_value());
        moreRow_->setFixedHeight(static_cast<int>(Rules::moreLineHeight(summary.rows.size(), cardRoom())));
        moreRow_->setVisible(summary.moreCategories.has_value());
        more_->setText(text(summary.moreCategories.value_or(std::string())));
    }
    body_ = body;
    QWidget* shown = body == Body::summary ? summary_ : emptyState();
    if (stack_->currentWidget() != shown) {
        stack_->setCurrentWidget(shown);
    }
}

double DiskCleanerDashboardView::cardRoom() const {
    return height() - kTopInset;
}

void DiskCleanerDashboardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A shorter notch lists fewer rows rather than cutting the last one.
    if (body_ != Body::summary) {
        return;
    }
    const std::size_t rows = Rules::rowsThatFit(categoryCount_, cardRoom());
    const int more = static_cast<int>(Rules::moreLineHeight(rows, cardRoom()));
    if (rows != shownRowCount() || more != moreRow_->minimumHeight()) {
        refresh();
    }
}

void DiskCleanerDashboardView::fitTotal() {
    // One line that shrinks before it is cut: measured at full size first.
    total_->setTextStyle(TavrinTextStyle::metricLarge);
    const int natural = total_->naturalWidth();
    if (natural <= kLeftColumnWidth || natural <= 0) {
        return;
    }
    TavrinTextStyle shrunk = TavrinTextStyle::metricLarge;
    const double scale = std::max(kTotalMinimumScale, static_cast<double>(kLeftColumnWidth) / natural);
    shrunk.size = std::floor(shrunk.size * scale * 2) / 2;
    total_->setTextStyle(shrunk);
}

void DiskCleanerDashboardView::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    total_->setColor(theme.textPrimary());
    counts_->setColor(theme.textSecondary());
    // The theme's tertiary text is already the secondary one under increased contrast.
    hint_->setColor(theme.textTertiary());
    hintIcon_->setColor(toQColor(theme.textTertiary()));
    more_->setColor(theme.textTertiary());
    static_cast<CleanerCardSurface*>(card_)->setLook(toQColor(theme.card()), toQColor(theme.hairline()));
    for (QWidget* line : dividers_) {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, toQColor(theme.hairline()));
        line->setPalette(palette);
    }
    for (CategoryRow* row : rows_) {
        row->applyTheme();
    }
}

#include "DiskCleanerDashboardView.moc"
