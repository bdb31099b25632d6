/*
 * Builds two cards of setting rows from the tables in PomodoroSettingsRows and keeps them in step
 * with the settings store. Construction makes the rows first, then the subscriptions, and ends
 * with a refresh that fills in values and colours. A press or a flip copies the store's record,
 * changes one field and hands the copy back; nothing is drawn on that path. The redraw comes from
 * the store's change subscription, which calls refresh, and a theme change ends in the same call.
 * Row index and table index are the same number throughout.
 */
#include "Features/Focus/Pomodoro/Views/PomodoroSettingsSection.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Focus/Pomodoro/PomodoroSettingsRows.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr TavrinTextStyle kFootnoteStyle{10, TavrinFontWeight::regular, TavrinFontDesign::standard, false};
constexpr double kDisabledOpacity = 0.45;

// The length is passed along because a string_view need not end in a zero byte. fromUtf8 copies
// the bytes, so a temporary string from loc may be given directly.
QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

QWidget* column(QWidget* parent = nullptr) {
    auto* widget = new QWidget(parent);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    return widget;
}

} // namespace

PomodoroSettingsSection::PomodoroSettingsSection(SettingsManagerProtocol& settingsManager, QWidget* parent)
    : QWidget(parent), settingsManager_(settingsManager) {
    setObjectName(QStringLiteral("pomodoroSettingsSection"));
    setAttribute(Qt::WA_TranslucentBackground);

    auto* times = column();
    for (int i = 0; i < kStepperCount; ++i) {
        times->layout()->addWidget(makeStepperRow(i));
    }
    timesCard_ = new TavrinWindowCard(
        {new TavrinCardHeader(QStringLiteral("timer"), text(loc("settings.pomodoro.times.title")),
                              text(loc("settings.pomodoro.times.subtitle"))),
         times});

    auto* autoStart = column();
    for (int i = 0; i < kToggleCount; ++i) {
        autoStart->layout()->addWidget(makeToggleRow(i));
    }
    footnote_ =
        new PlainTextBlock(text(loc("settings.pomodoro.stopAfterCycle.needsAutoStart")), kFootnoteStyle, {});
    footnote_->setObjectName(QStringLiteral("pomodoroSettingsFootnote"));
    autoStart->layout()->addWidget(footnote_);
    autoStartCard_ = new TavrinWindowCard(
        {new TavrinCardHeader(QStringLiteral("play.circle"), text(loc("settings.pomodoro.autoStart.title")),
                              text(loc("settings.pomodoro.autoStart.subtitle"))),
         autoStart});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(timesCard_);
    layout->addWidget(autoStartCard_);

    // Subscribed only after both cards exist, since refresh reaches into each row, the footnote
    // and the effect on the last switch row without null checks. The callback ignores the record
    // it is given and reads the store again.
    subscriptions_.add(
        settingsManager_.settingsPublisher().subscribeChanges([this](const TavrinSettings&) { refresh(); }));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            refresh();
        }
    }));
    // Rows are built with empty values and switches off, so this first call is what shows the
    // stored settings.
    refresh();
}

PomodoroSettingsSection::~PomodoroSettingsSection() = default;

// Any positive direction means plus; zero and negative ones mean minus. An index outside the table
// throws std::out_of_range from at().
TavrinIconButton* PomodoroSettingsSection::stepperButton(int index, int direction) const {
    const auto& row = steppers_.at(index);
    return direction > 0 ? row.plus : row.minus;
}

// Creates the widgets of one stepper and records them in steppers_[index], where refresh and
// stepperButton find them. The value text, colours and enabled states are left for refresh.
QWidget* PomodoroSettingsSection::makeStepperRow(int index) {
    const auto& entry = PomodoroSettingsRows::kSteppers.at(index);
    StepperRow& row = steppers_.at(index);
    row.row = new QWidget;
    row.row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(row.row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* symbol = new SymbolImage(text(entry.symbol));
    symbol->setObjectName(QStringLiteral("pomodoroSettingsSymbol"));
    symbol->setPointSize(11);
    symbol->setFixedWidth(16);
    layout->addWidget(symbol, 0, Qt::AlignCenter);
    const QString title = text(loc(entry.titleKey));
    row.title = new PlainTextBlock(title, TavrinTextStyle::calloutStrong, {});
    row.title->setLineLimit(1);
    layout->addWidget(row.title, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    row.value = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    row.value->setLineLimit(1);
    layout->addWidget(row.value, 0, Qt::AlignVCenter);
    // The callbacks hold the index by value, as the parameter is gone once the row is built; the
    // table entry is looked up again on each press.
    row.minus = new TavrinIconButton(QStringLiteral("minus"), title, false, false, 22, std::nullopt,
                                     [this, index] { step(index, -1); });
    row.plus = new TavrinIconButton(QStringLiteral("plus"), title, false, false, 22, std::nullopt,
                                    [this, index] { step(index, 1); });
    layout->addWidget(row.minus, 0, Qt::AlignVCenter);
    layout->addWidget(row.plus, 0, Qt::AlignVCenter);
    row.row->setAccessibleName(title);
    return row.row;
}

QWidget* PomodoroSettingsSection::makeToggleRow(int index) {
    const auto& entry = PomodoroSettingsRows::kToggles.at(index);
    ToggleRow& row = toggles_.at(index);
    row.row = new QWidget;
    row.row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(row.row);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::string title = loc(entry.titleKey);
    row.title = new PlainTextBlock(QString::fromStdString(title), TavrinTextStyle::calloutStrong, {});
    row.title->setLineLimit(1);
    layout->addWidget(row.title, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    row.toggle = new TavrinToggle(false, title);
    row.toggle->setOnIsOnChange([this, index](bool isOn) { flip(index, isOn); });
    layout->addWidget(row.toggle, 0, Qt::AlignVCenter);
    // Has to name the same row as toggles_.back() in refresh: with three switches, index 2. That
    // row must own a QGraphicsOpacityEffect, because refresh casts its effect without a check.
    // setGraphicsEffect hands the effect to the row.
    if (index == kToggleCount - 1) {
        // The stop-after-cycle row rests, drawn faint, while work does not start by itself.
        auto* opacity = new QGraphicsOpacityEffect(row.row);
        opacity->setOpacity(1);
        row.row->setGraphicsEffect(opacity);
    }
    return row.row;
}

void PomodoroSettingsSection::step(int index, int direction) {
    const auto& entry = PomodoroSettingsRows::kSteppers.at(index);
    // The record as the store holds it now, not the one the row was drawn from.
    TavrinSettings record = settingsManager_.settings();
    const std::int64_t value = record.*entry.field;
    // Tested again although refresh disables a button at its limit: the stored value may differ
    // from the one that set the button's state. A refused step writes nothing.
    if (!PomodoroSettingsRows::canStep(entry, value, direction)) {
        return;
    }
    // Reads as record.*(entry.field): the table holds a pointer to member, so one function serves
    // all five numbers, and the other fields go back as they were read.
    record.*entry.field = PomodoroSettingsRows::stepped(entry, value, direction);
    settingsManager_.updateSettings(record);
}

// The state comes from the switch and is not worked out by inverting the stored value, so a
// repeated call with the same isOn writes the same result.
void PomodoroSettingsSection::flip(int index, bool isOn) {
    TavrinSettings record = settingsManager_.settings();
    record.*PomodoroSettingsRows::kToggles.at(index).field = isOn;
    settingsManager_.updateSettings(record);
}

// Sets everything again without comparing it to what was shown, so it does not matter which field
// or theme change led here.
void PomodoroSettingsSection::refresh() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const TavrinSettings& settings = settingsManager_.settings();
    for (int i = 0; i < kStepperCount; ++i) {
        const auto& entry = PomodoroSettingsRows::kSteppers.at(i);
        const StepperRow& row = steppers_.at(i);
        const std::int64_t value = settings.*entry.field;
        row.value->setText(QString::fromStdString(PomodoroSettingsRows::valueLabel(entry, value)));
        row.value->setColor(theme.textPrimary());
        row.title->setColor(theme.textPrimary());
        row.minus->setEnabled(PomodoroSettingsRows::canStep(entry, value, -1));
        row.plus->setEnabled(PomodoroSettingsRows::canStep(entry, value, 1));
        if (auto* symbol = row.row->findChild<SymbolImage*>()) {
            symbol->setColor(toQColor(theme.textSecondary()));
        }
    }
    for (int i = 0; i < kToggleCount; ++i) {
        const ToggleRow& row = toggles_.at(i);
        row.toggle->setIsOn(settings.*PomodoroSettingsRows::kToggles.at(i).field);
        row.title->setColor(theme.textPrimary());
    }
    // Switching auto-start work off keeps the stored stop-after-cycle value: the row only rests.
    const bool stopEnabled = PomodoroSettingsRows::isStopAfterCycleEnabled(settings);
    QWidget* stopRow = toggles_.back().row;
    // Disabling the row widget also disables the title and switch inside it; the opacity is set
    // apart from that, to draw the row faint.
    stopRow->setEnabled(stopEnabled);
    static_cast<QGraphicsOpacityEffect*>(stopRow->graphicsEffect())
        ->setOpacity(stopEnabled ? 1 : kDisabledOpacity);
    footnote_->setVisible(PomodoroSettingsRows::showsFootnote(settings));
    footnote_->setColor(theme.textSecondary());
}
