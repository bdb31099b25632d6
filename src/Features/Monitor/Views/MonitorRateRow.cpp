/*
 * Lays out a symbol, a label and a value above a sparkline and fills them all from one Inputs
 * value. The constructor builds the children empty; apply() is the single place that writes
 * content and colours, and it runs at construction, on changed inputs and on a theme change.
 * Texts, scale and sparkline visibility come from MonitorRingsModel, so the row holds no
 * formatting rules of its own.
 */
#include "Features/Monitor/Views/MonitorRateRow.h"

#include "Features/Monitor/ViewModels/MonitorRingsModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSparkline.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Symbol, label and value: read as one element, "label, value".
class RateLine final : public QWidget {
    Q_OBJECT
public:
    explicit RateLine(QWidget* parent) : QWidget(parent) {
        // The accessible interface asks spokenLabel() for its text, which is the name that apply()
        // puts on the line.
        installAccessibleInterface<
            RateLine, CombinedAccessible<RateLine, &RateLine::spokenLabel, QAccessible::StaticText>>();
    }

    QString spokenLabel() const { return accessibleName(); }
};

} // namespace

MonitorRateRow::MonitorRateRow(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    line_ = new RateLine(this);
    auto* row = new QHBoxLayout(line_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    symbol_ = new SymbolImage({}, line_);
    symbol_->setPointSize(10);
    label_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, line_);
    label_->setLineLimit(1);
    value_ = new PlainTextBlock({}, TavrinTextStyle::metricOf(12, TavrinFontWeight::semibold), {}, line_);
    value_->setLineLimit(1);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addSpacing(8);
    // The stretch pushes the value to the right edge, and the fixed 8 before it keeps label and
    // value apart when there is no spare width.
    row->addStretch(1);
    row->addWidget(value_, 0, Qt::AlignVCenter);
    layout->addWidget(line_);

    sparkline_ = new TavrinSparkline({}, 1, {}, this);
    sparkline_->setFixedHeight(static_cast<int>(MonitorRingsModel::sparklineHeight));
    QSizePolicy keep = sparkline_->sizePolicy();
    // Without this, hiding the sparkline in apply() would shorten the row, and it would jump in
    // height once enough values had arrived.
    keep.setRetainSizeWhenHidden(true);
    sparkline_->setSizePolicy(keep);
    layout->addWidget(sparkline_);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            apply();
        }
    });
    apply();
}

MonitorRateRow::~MonitorRateRow() = default;

void MonitorRateRow::setInputs(Inputs inputs) {
    // Compares the whole history too, so a new sample counts as a change even when the value text
    // stays the same.
    if (inputs == inputs_) {
        return;
    }
    inputs_ = std::move(inputs);
    apply();
}

QString MonitorRateRow::valueText() const {
    return value_->text();
}

bool MonitorRateRow::showsSparkline() const {
    // Asks for the explicit hide flag, not isVisible(), so the answer also holds while the row's
    // window is not on screen.
    return !sparkline_->isHidden();
}

void MonitorRateRow::apply() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    symbol_->setSystemName(inputs_.symbol);
    symbol_->setColor(toQColor(theme.textTertiary()));
    label_->setText(inputs_.label);
    label_->setColor(theme.textSecondary());
    // An absent value stays absent through the conversion, which leaves the choice of placeholder
    // to rateValueText().
    const auto value =
        inputs_.value ? std::optional<std::string>(inputs_.value->toStdString()) : std::nullopt;
    value_->setText(QString::fromStdString(MonitorRingsModel::rateValueText(value)));
    value_->setColor(theme.textPrimary());
    // Joins the texts just set, so it must follow both setText calls. A label "Download" with the
    // value "3 MB/s" is read as "Download, 3 MB/s".
    line_->setAccessibleName(label_->text() + QStringLiteral(", ") + value_->text());
    sparkline_->setValues(inputs_.history, MonitorRingsModel::rateScale(inputs_.history));
    sparkline_->setLabel(inputs_.historyLabel);
    sparkline_->setVisible(MonitorRingsModel::sparklineOpacity(inputs_.history) > 0);
}

#include "MonitorRateRow.moc"
