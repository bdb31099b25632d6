/*
 * Shows one boolean as a two-segment control that fills the widget without margins; the control
 * holds the only copy of the value, so reading and setting go straight to it.
 */
#include "Features/MainWindow/Views/ToolTabsPicker.h"

#include "Core/Localization/Loc.h"

#include <QHBoxLayout>

ToolTabsPicker::ToolTabsPicker(bool showsOptions, const QString& contentTitle,
                               std::function<void(bool)> onChange, QWidget* parent)
    : QWidget(parent),
      control_(new TavrinSegmentedControl<bool>(showsOptions,
                                                {TavrinSegment<bool>(false, contentTitle.toStdString()),
                                                 TavrinSegment<bool>(true, loc("mainWindow.tab.options"))},
                                                false, false, true, this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control_);
    // Fixed both ways, so a surrounding layout keeps the picker at its size hint instead of
    // stretching it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    control_->setAccessibleName(QString::fromStdString(loc("mainWindow.tab.label")));
    // The callback moves into the handler, which outlives this constructor; an empty one is
    // accepted and changes then go unreported.
    control_->setOnSelectionChange([onChange = std::move(onChange)](const bool& value) {
        if (onChange) {
            onChange(value);
        }
    });
}

ToolTabsPicker::~ToolTabsPicker() = default;

bool ToolTabsPicker::showsOptions() const {
    return control_->selection();
}

void ToolTabsPicker::setShowsOptions(bool showsOptions) {
    control_->setSelection(showsOptions);
}
