/*
 * Lays out one fixed-height row for a cleaner category: an icon tile, a title over an info text,
 * and a closing mark made of a spinner or check mark with a short status text. The constructor
 * builds the widgets without text, then apply() fills them from the stored category, info and
 * stage. The setters store a changed value and run apply() again, which ends in applyTheme(); a
 * theme change runs applyTheme() alone. Which mark and tone a stage gets is decided by
 * CleanerStageStatus, asked afresh each time.
 */
#include "Features/Cleaner/Views/CleanerStageRow.h"

#include "Features/Cleaner/ViewModels/CleanerStageStatus.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kHeight = 64;
constexpr int kInset = 12;
constexpr int kSpacing = 14;
constexpr int kLineSpacing = 3;
constexpr int kMinimumGap = 12;
constexpr int kMarkSpacing = 8;
constexpr double kTileSize = 36;
// A small spinner's frame, drawn at 70 % about its centre.
constexpr int kSpinnerSide = 16;
constexpr double kSpinnerScale = 0.7;
// The lead steps one spoke at a time, twelve to a turn each second.
constexpr double kSpinnerRate = 12;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// A string_view need not end in a null character, so its length is passed along.
QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

using RowAccessible =
    CombinedAccessible<CleanerStageRow, &CleanerStageRow::accessibleLabel, QAccessible::StaticText>;

} // namespace

// Turns on the frame clock only while its row is scanning; the clock itself
// stands still while no one sees the row.
class CleanerStageRow::Spinner final : public QWidget {
    Q_OBJECT

public:
    Spinner() : clock_(this) {
        setObjectName(QStringLiteral("cleanerStageSpinner"));
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(kSpinnerSide, kSpinnerSide);
    }
    const FrameClock& frameClock() const { return clock_; }
    // The subscription doubles as the spinning flag. A repeated call with the same value returns
    // early, so a new info text during a scan does not restart the turn.
    void setSpinning(bool spinning) {
        if (spinning == spinning_.isActive()) {
            return;
        }
        if (spinning) {
            start_ = clock_.now();
            // The callback is empty because paintEvent() reads the time from the clock itself; the
            // subscription only asks for the ticks.
            spinning_ = clock_.subscribe([](double) {}, kSpinnerRate);
        } else {
            spinning_.cancel();
        }
    }
    void setColor(const QColor& color) {
        color_ = color;
        update();
    }
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The spinner is drawn at 16 * 0.7 = 11.2 inside the 16 wide square. The elapsed time
        // counts from start_, so each scan begins its turn at zero.
        TavrinButtonRow::paintSpinner(painter, QRectF(rect()).center(), kSpinnerSide * kSpinnerScale, color_,
                                      clock_.now() - start_);
    }

private:
    // Declared before spinning_, so it is destroyed after it and the subscription never outlives
    // its clock.
    FrameClock clock_;
    double start_ = 0;
    QColor color_;
    platform::Subscription spinning_;
};

CleanerStageRow::CleanerStageRow(CleanerCategory category, std::string info, std::optional<Stage> stage,
                                 QWidget* parent)
    : QWidget(parent), category_(category), infoText_(std::move(info)), stage_(stage) {
    installAccessibleInterface<CleanerStageRow, RowAccessible>();
    setObjectName(QStringLiteral("cleanerStageRow"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kInset, 0, kInset, 0);
    row->setSpacing(kSpacing);
    tile_ = new TavrinIconTile(text(CleanerCategories::iconName(category)), kTileSize, false);
    row->addWidget(tile_, 0, Qt::AlignVCenter);

    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(kLineSpacing);
    title_ = new PlainTextBlock({}, TavrinTextStyle::bodyStrong, {});
    title_->setObjectName(QStringLiteral("cleanerStageTitle"));
    title_->setLineLimit(1);
    lines->addWidget(title_);
    info_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    info_->setObjectName(QStringLiteral("cleanerStageInfo"));
    info_->setLineLimit(2);
    lines->addWidget(info_);
    auto* column = new QWidget;
    column->setLayout(lines);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The stretch of 1 gives the column the spare width, which keeps the fixed-width status at the
    // trailing edge.
    row->addWidget(column, 1, Qt::AlignVCenter);
    // Comes on top of the layout's own spacing, so text and status stand at least 12 + 14 = 26
    // apart.
    row->addSpacing(kMinimumGap);

    status_ = new QWidget;
    status_->setObjectName(QStringLiteral("cleanerStageStatus"));
    auto* mark = new QHBoxLayout(status_);
    mark->setContentsMargins(0, 0, 0, 0);
    mark->setSpacing(kMarkSpacing);
    spinner_ = new Spinner;
    mark->addWidget(spinner_, 0, Qt::AlignVCenter);
    statusIcon_ = new SymbolImage(QStringLiteral("checkmark.circle.fill"));
    statusIcon_->setPointSize(TavrinTextStyle::callout.size);
    mark->addWidget(statusIcon_, 0, Qt::AlignVCenter);
    statusText_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    statusText_->setObjectName(QStringLiteral("cleanerStageStatusText"));
    statusText_->setLineLimit(1);
    statusText_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    mark->addWidget(statusText_, 0, Qt::AlignVCenter);
    status_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(status_, 0, Qt::AlignVCenter);

    // Subscribed once the child widgets exist, because applyTheme() uses them without null checks.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    apply();
}

CleanerStageRow::~CleanerStageRow() = default;

CleanerCategory CleanerStageRow::category() const {
    return category_;
}

void CleanerStageRow::setInfo(std::string info) {
    if (info != infoText_) {
        infoText_ = std::move(info);
        apply();
    }
}

// An empty optional differs from any stage, so clearing the stage also redraws the row and gaining
// one does too.
void CleanerStageRow::setStage(std::optional<Stage> stage) {
    if (stage != stage_) {
        stage_ = stage;
        apply();
    }
}

const FrameClock& CleanerStageRow::spinnerClock() const {
    return spinner_->frameClock();
}

// Spinner is defined only in this file, so its conversion to QWidget* has to be compiled here.
QWidget* CleanerStageRow::spinner() const {
    return spinner_;
}

QString CleanerStageRow::accessibleLabel() const {
    QStringList parts{title_->text(), info_->text()};
    // isHidden() is asked rather than isVisible(), which would also be false while a parent is not
    // shown and would drop the status from the label.
    if (!status_->isHidden()) {
        parts << statusText_->text();
    }
    // A null QString equals an empty one, so this removes blank parts: an empty info gives "title,
    // status" and not "title, , status".
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

void CleanerStageRow::apply() {
    title_->setText(text(CleanerCategories::localizedTitle(category_)));
    info_->setText(text(infoText_));
    // The info is cut to two lines in the row; the tool tip carries the whole text.
    setToolTip(plainToolTip(text(infoText_)));
    tile_->setSelected(CleanerStageStatus::tileSelected(stage_));
    const auto mark = CleanerStageStatus::mark(stage_);
    status_->setVisible(mark.has_value());
    spinner_->setVisible(mark && mark->lead == CleanerStageStatus::Lead::spinner);
    // Uses the same condition as the visibility above, so a hidden spinner holds no clock
    // subscription.
    spinner_->setSpinning(mark && mark->lead == CleanerStageStatus::Lead::spinner);
    statusIcon_->setVisible(mark && mark->lead == CleanerStageStatus::Lead::checkmark);
    statusText_->setText(mark ? text(mark->text) : QString());
    // The tone depends on the stage as well as the theme, so the colours are set again here.
    applyTheme();
}

void CleanerStageRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(theme.textPrimary());
    info_->setColor(theme.textSecondary());
    const auto mark = CleanerStageStatus::mark(stage_);
    // The tertiary colour stays for a row without a mark and for a tone that is neither accent nor
    // success.
    TavrinRGB tone = theme.textTertiary();
    if (mark && mark->tone == CleanerStageStatus::Tone::accent) {
        tone = theme.accentText();
    } else if (mark && mark->tone == CleanerStageStatus::Tone::success) {
        tone = theme.successText();
    }
    statusText_->setColor(tone);
    statusIcon_->setColor(toQColor(tone));
    spinner_->setColor(toQColor(tone));
}

#include "CleanerStageRow.moc"
