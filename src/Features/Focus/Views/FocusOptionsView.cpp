/*
 * Stacks the three cards of the tab and ties the priority control to the settings record in both
 * directions. A choice goes into a copy of the record and back to the store; a published change
 * sets the control's selection, wherever it was made.
 */
#include "Features/Focus/Views/FocusOptionsView.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Focus/Pomodoro/Views/PomodoroSettingsSection.h"
#include "Features/Settings/Views/ZodizModuleVisibilityCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

FocusOptionsView::FocusOptionsView(SettingsManagerProtocol& settingsManager, ModuleRegistry& registry,
                                   QWidget* parent)
    : QWidget(parent), settingsManager_(settingsManager) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);

    visibility_ = new ZodizModuleVisibilityCard(settingsManager_, registry, ZodizPage::pomodoro, this);
    stack->addWidget(visibility_);
    section_ = new PomodoroSettingsSection(settingsManager_, this);
    stack->addWidget(section_);

    auto* header =
        new TavrinCardHeader(QStringLiteral("rectangle.topthird.inset.filled"),
                             QString::fromStdString(loc("settings.modules.pomodoro.priority")),
                             QString::fromStdString(loc("settings.modules.pomodoro.priority.subtitle")));
    // In each pair the first text is the label shown and the second the value kept in the record,
    // so a new language changes only the first.
    priority_ = new TavrinSegmentedControl<std::string>(
        std::vector<std::pair<std::string, std::string>>{
            {loc("settings.modules.pomodoro.priority.focus"), "focus"},
            {loc("settings.modules.pomodoro.priority.music"), "music"},
        },
        settingsManager_.settings().pomodoroPriorityMode);
    // Reads the record anew, changes one field and writes the whole back. A copy kept since the
    // tab was built would undo other settings changed in between.
    priority_->setOnSelectionChange([this](const std::string& mode) {
        auto settings = settingsManager_.settings();
        settings.pomodoroPriorityMode = mode;
        settingsManager_.updateSettings(settings);
    });
    // The control keeps its natural width inside the card.
    auto* controlRow = new QWidget;
    auto* controlLayout = new QHBoxLayout(controlRow);
    controlLayout->setContentsMargins(0, 0, 0, 0);
    controlLayout->addWidget(priority_);
    controlLayout->addStretch(1);
    stack->addWidget(new TavrinWindowCard({header, controlRow}, this));
    // Takes up the spare height, so the cards stay at the top.
    stack->addStretch(1);

    // The callback uses `this` and the control. The subscription is a member, and members go
    // before the QWidget base deletes its children.
    settings_ = settingsManager_.settingsPublisher().subscribeChanges(
        [this](const auto& settings) { priority_->setSelection(settings.pomodoroPriorityMode); });
}

FocusOptionsView::~FocusOptionsView() = default;
