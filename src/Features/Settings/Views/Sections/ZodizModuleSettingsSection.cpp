#include "Features/Settings/Views/Sections/ZodizModuleSettingsSection.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Clipboard/ViewModels/ClipboardExcludedAppsRules.h"
#include "Features/Clipboard/Views/ClipboardExcludedAppsView.h"
#include "Features/Settings/Views/ZodizModuleVisibilityCard.h"
#include "Features/Settings/ZodizModuleOptions.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinFootnote.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A picker keeps its own width at the card's leading edge.
QWidget* leading(QWidget* control) {
    auto* row = new QWidget;
    row->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    layout->addStretch(1);
    return row;
}

QVBoxLayout* stackOf(QWidget* widget) {
    auto* stack = new QVBoxLayout(widget);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);
    return stack;
}

} // namespace

ZodizModuleSettingsSection::ZodizModuleSettingsSection(SettingsManagerProtocol& settingsManager,
                                                       ModuleRegistry& registry,
                                                       platform::Workspace& workspace, ZodizPage page,
                                                       QWidget* parent)
    : QWidget(parent), settingsManager_(settingsManager), page_(page) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stack = stackOf(this);
    visibility_ = new ZodizModuleVisibilityCard(settingsManager_, registry, page_, this);
    stack->addWidget(visibility_);

    const auto blocks = ZodizModuleOptions::blocks(page_);
    // The clipboard's three cards stand in a stack of their own.
    QVBoxLayout* options = stack;
    if (blocks.size() > 1) {
        auto* group = new QWidget(this);
        group->setAttribute(Qt::WA_TranslucentBackground);
        options = stackOf(group);
        stack->addWidget(group);
    }
    for (const auto block : blocks) {
        switch (block) {
        case ZodizModuleOptions::Block::marquee:
            options->addWidget(marqueeCard());
            break;
        case ZodizModuleOptions::Block::retention:
            options->addWidget(retentionCard());
            break;
        case ZodizModuleOptions::Block::images:
            options->addWidget(imagesCard());
            break;
        case ZodizModuleOptions::Block::excludedApps:
            excludedApps_ = new ClipboardExcludedAppsView(
                ClipboardExcludedAppsRules::settingsBinding(settingsManager_), workspace);
            // The list spans its card, its add button at the trailing edge.
            excludedApps_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            options->addWidget(new TavrinWindowCard({excludedApps_}));
            break;
        case ZodizModuleOptions::Block::hint:
            if (const auto hint = ZodizModuleOptions::hint(page_)) {
                // A line of text, not a card.
                hint_ = new TavrinFootnote(qs(loc(hint->textKey)), qs(std::string(hint->icon)), this);
                hint_->setColorRole([](const TavrinTheme& theme) { return theme.textSecondary(); });
                options->addWidget(hint_);
            }
            break;
        }
    }
    stack->addStretch(1);

    settings_ = settingsManager_.settingsPublisher().subscribeChanges(
        [this](const TavrinSettings& settings) { follow(settings); });
}

ZodizModuleSettingsSection::~ZodizModuleSettingsSection() = default;

template <class T> void ZodizModuleSettingsSection::write(T TavrinSettings::*field, T value) {
    auto settings = settingsManager_.settings();
    settings.*field = std::move(value);
    settingsManager_.updateSettings(settings);
}

QWidget* ZodizModuleSettingsSection::marqueeCard() {
    auto* header = new TavrinCardHeader(QStringLiteral("text.line.first.and.arrowtriangle.forward"),
                                        qs(loc("settings.modules.music.marquee")),
                                        qs(loc("settings.zodizModule.music.marqueeHelp")));
    marquee_ = new TavrinSegmentedControl<double>(ZodizModuleOptions::marqueeDelays(),
                                                  settingsManager_.settings().marqueeHoldDelay);
    marquee_->setOnSelectionChange(
        [this](const double& delay) { write(&TavrinSettings::marqueeHoldDelay, delay); });
    return new TavrinWindowCard({header, leading(marquee_)});
}

QWidget* ZodizModuleSettingsSection::retentionCard() {
    auto* header =
        new TavrinCardHeader(QStringLiteral("clock.arrow.circlepath"), qs(loc("clipboard.retention.title")),
                             qs(loc("settings.modules.notes.hint")));
    retention_ = new TavrinSegmentedControl<std::int64_t>(ZodizModuleOptions::retentionDays(),
                                                          settingsManager_.settings().clipboardRetentionDays);
    retention_->setOnSelectionChange(
        [this](const std::int64_t& days) { write(&TavrinSettings::clipboardRetentionDays, days); });
    return new TavrinWindowCard({header, leading(retention_)});
}

QWidget* ZodizModuleSettingsSection::imagesCard() {
    const std::string title = loc("settings.modules.clipboard.images.title");
    images_ = new TavrinToggle(settingsManager_.settings().clipboardSaveImages, title);
    images_->setOnIsOnChange([this](bool on) { write(&TavrinSettings::clipboardSaveImages, on); });
    auto* header = new TavrinCardHeader(QStringLiteral("photo.on.rectangle"), qs(title),
                                        qs(loc("settings.modules.clipboard.images.help")), images_);
    return new TavrinWindowCard({header});
}

void ZodizModuleSettingsSection::follow(const TavrinSettings& settings) {
    if (marquee_ != nullptr) {
        marquee_->setSelection(settings.marqueeHoldDelay);
    }
    if (retention_ != nullptr) {
        retention_->setSelection(settings.clipboardRetentionDays);
    }
    if (images_ != nullptr && images_->isOn() != settings.clipboardSaveImages) {
        images_->setIsOn(settings.clipboardSaveImages);
    }
}
