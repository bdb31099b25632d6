/*
 * Lays out a name, a usage bar and a free-space text in one row, and leaves the figures and
 * wording to CleanerDiskBarRules. setDisk turns a reading into shares and texts, hands the shares
 * to the bar and decides which parts show. Colours take a separate path: applyTheme runs once at
 * construction and again on each theme change, so neither path needs the other to have run first.
 * The bar turns shares into pixel spans only when it paints, and label() builds the spoken text
 * from what the row currently holds.
 */
#include "Features/Cleaner/Views/CleanerDiskBar.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

namespace Rules = CleanerDiskBarRules;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Digits of equal width keep the text from shifting sideways as the figures change.
TavrinTextStyle freeStyle() {
    TavrinTextStyle style = TavrinTextStyle::callout;
    style.monospacedDigit = true;
    return style;
}

// The track with the used part and, at its end, the selected part. It takes
// the width the row leaves it, up to the maximum, and repaints only when
// what it draws changes.
class UsageBar final : public QWidget {
    Q_OBJECT

public:
    UsageBar() {
        installAccessibleInterface<UsageBar, DecorativeAccessible>();
        setObjectName(QStringLiteral("cleanerDiskBarBar"));
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedHeight(static_cast<int>(Rules::kBarHeight));
        setMaximumWidth(static_cast<int>(Rules::kMaximumBarWidth));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setShares(const Rules::Shares& shares) {
        if (shares != shares_) {
            shares_ = shares;
            update();
        }
    }
    void setColors(const QColor& track, const QColor& used, const QColor& selected) {
        if (track != track_ || used != used_ || selected != selected_) {
            track_ = track;
            used_ = used;
            selected_ = selected;
            update();
        }
    }

    QSize sizeHint() const override {
        return {static_cast<int>(Rules::kMaximumBarWidth), static_cast<int>(Rules::kBarHeight)};
    }
    // A minimum width of 0 lets the layout shrink the bar in a narrow row.
    QSize minimumSizeHint() const override { return {0, static_cast<int>(Rules::kBarHeight)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const double h = height();
        // Spans are worked out from the current width on every paint, so a resize leaves no stored
        // geometry to update.
        const Rules::Bar bar = Rules::bar(shares_, width());
        // The order matters: each span is painted over the ones before it, so the selected part
        // stays visible where it overlaps the used part or the track.
        for (const auto& [span, color] :
             {std::pair{bar.track, track_}, std::pair{bar.used, used_}, std::pair{bar.selected, selected_}}) {
            // A share of 0 draws nothing, not a dot.
            if (span.width <= 0) {
                continue;
            }
            painter.setBrush(color);
            painter.drawPath(ControlPainting::roundedShape(QRectF(span.x, 0, span.width, h), h / 2));
        }
    }

private:
    Rules::Shares shares_;
    QColor track_;
    QColor used_;
    QColor selected_;
};

using RowAccessible = CombinedAccessible<CleanerDiskBar, &CleanerDiskBar::label, QAccessible::StaticText>;

} // namespace

CleanerDiskBar::CleanerDiskBar(QWidget* parent) : QWidget(parent) {
    installAccessibleInterface<CleanerDiskBar, RowAccessible>();
    setObjectName(QStringLiteral("cleanerDiskBar"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(static_cast<int>(Rules::kSpacing));

    name_ = new PlainTextBlock(text(Rules::name(std::nullopt)), TavrinTextStyle::bodyStrong, {});
    name_->setObjectName(QStringLiteral("cleanerDiskBarName"));
    name_->setLineLimit(1);
    row->addWidget(name_, 0, Qt::AlignVCenter);
    bar_ = new UsageBar;
    row->addWidget(bar_, 1, Qt::AlignVCenter);
    free_ = new PlainTextBlock({}, freeStyle(), {});
    free_->setObjectName(QStringLiteral("cleanerDiskBarFree"));
    free_->setLineLimit(1);
    free_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(free_, 0, Qt::AlignVCenter);
    // Room past the bar's maximum stays after the row, not between its parts.
    row->addStretch(0);
    // Hidden explicitly to match the empty shares_, so until the first setDisk the row shows, and
    // label() returns, the name alone.
    bar_->hide();
    free_->hide();

    // Subscribed after the three children exist, because applyTheme uses all of them.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    applyTheme();
}

CleanerDiskBar::~CleanerDiskBar() = default;

void CleanerDiskBar::setDisk(std::optional<CleanerDiskSpace> disk, std::int64_t selectedBytes) {
    shares_ = Rules::shares(disk, selectedBytes);
    name_->setText(text(Rules::name(disk)));
    const auto free = Rules::freeText(disk);
    free_->setText(text(free.value_or(std::string())));
    if (shares_) {
        // The cast holds because the constructor only ever puts a UsageBar in bar_; the header
        // sees a plain QWidget since the type is local to this file. Without shares the bar keeps
        // its last ones, unseen while it is hidden.
        static_cast<UsageBar*>(bar_)->setShares(*shares_);
    }
    bar_->setVisible(shares_.has_value());
    free_->setVisible(free.has_value());
}

QString CleanerDiskBar::label() const {
    // isHidden reports the block's own hidden flag, whereas isVisible would also be false while a
    // parent is hidden, which would drop the free space from the label.
    if (free_->isHidden()) {
        return name_->text();
    }
    return name_->text() + QStringLiteral(", ") + free_->text();
}

void CleanerDiskBar::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    name_->setColor(theme.textPrimary());
    free_->setColor(theme.textSecondary());
    // The used part takes the tertiary text colour with its own alpha scaled, not replaced: an
    // alpha of 0.8 and an opacity of 0.5 would give 0.4.
    const TavrinRGB used = theme.textTertiary();
    static_cast<UsageBar*>(bar_)->setColors(toQColor(theme.track()),
                                            toQColor(used.withAlpha(used.alpha * Rules::kUsedOpacity)),
                                            toQColor(theme.accent()));
}

#include "CleanerDiskBar.moc"
