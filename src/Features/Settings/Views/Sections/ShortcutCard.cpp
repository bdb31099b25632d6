/*
 * Shows and edits the global shortcut settings, with the settings manager as the one source of
 * truth. The switch, the presets and a recorded combination each write a whole settings record;
 * the manager's publisher then calls refresh, which brings the widgets in line, and a change in
 * the service's registration does the same for the conflict line. Whether the card is recording is
 * not a setting but the card's own state, changed only through setRecordingShortcut. The rows
 * below the header fade in and out with the switch, driven by showShortcutBlock and finished in
 * fadeFrame.
 */
#include "Features/Settings/Views/Sections/ShortcutCard.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/GlobalShortcutService.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Settings/GeneralSettingsRules.h"
#include "Features/Settings/Views/Sections/KeyCapBadge.h"
#include "Features/Settings/Views/Sections/ShortcutRecorderHelperView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/OutlineOverlay.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString text(const char* key) {
    return QString::fromStdString(loc(key));
}

// The rows under the header and the caps in their row.
constexpr int kBlockSpacing = 10;
constexpr int kActiveRowSpacing = 8;
constexpr int kCapSpacing = 4;
constexpr int kActiveRowTopPadding = 2;
constexpr int kConflictSymbolSpacing = 6;
// The accent ring over the record button while it listens.
constexpr double kRecordOutlineRadius = 10;
constexpr double kRecordOutlineWidth = 1.5;

} // namespace

ShortcutCard::ShortcutCard(SettingsManagerProtocol& settingsManager,
                           GlobalShortcutServiceProtocol& shortcutService, QWidget* parent)
    : QWidget(parent), settingsManager_(settingsManager), shortcutService_(shortcutService) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Not capped at its one-line height: the warning wraps in a narrow window.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const TavrinSettings& settings = settingsManager_.settings();
    const TavrinTheme theme = ViewEnvironment::theme(this);

    toggle_ = new TavrinToggle(settings.enableGlobalShortcut, loc("settings.general.shortcut.title"));
    toggle_->setOnIsOnChange([this](bool on) {
        // A copy of the settings as they are at the moment of the click, with one field changed.
        // Since the whole record is written back, a copy taken when the card was built would undo
        // later changes to other settings.
        auto record = settingsManager_.settings();
        record.enableGlobalShortcut = on;
        settingsManager_.updateSettings(record);
    });
    header_ = new TavrinCardHeader(QStringLiteral("keyboard"), text("settings.general.shortcut.title"),
                                   text("settings.general.shortcut.subtitle"), toggle_);

    block_ = new QWidget;
    block_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    blockShown_ = settings.enableGlobalShortcut;
    // The fade starts at its end value, so a card that opens with the shortcut on or off shows
    // that state without a transition.
    fade_.jumpTo(blockShown_ ? 1 : 0);
    auto* stack = new QVBoxLayout(block_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(kBlockSpacing);

    divider_ = new QWidget;
    divider_->setFixedHeight(1);
    // The line has no painting of its own: it is the palette's window colour filling the widget,
    // which applyTheme sets to the hairline colour.
    divider_->setAutoFillBackground(true);
    stack->addWidget(divider_);

    stack->addWidget(new TavrinEyebrow(text("settings.general.shortcut.preset")));

    std::vector<std::pair<std::string, std::string>> presetOptions;
    for (const auto& option : GeneralSettingsRules::shortcutPresetOptions()) {
        presetOptions.emplace_back(option.title, option.value);
    }
    presets_ = new TavrinSegmentedControl<std::string>(presetOptions, settings.globalShortcutPreset);
    presets_->setOnSelectionChange([this](const std::string& preset) { applyShortcutPreset(preset); });
    auto* presetRow = new QHBoxLayout;
    presetRow->setContentsMargins(0, 0, 0, 0);
    presetRow->addWidget(presets_);
    presetRow->addStretch(1);
    stack->addLayout(presetRow);

    conflict_ = new QWidget;
    auto* conflictRow = new QHBoxLayout(conflict_);
    conflictRow->setContentsMargins(0, 0, 0, 0);
    conflictRow->setSpacing(kConflictSymbolSpacing);
    conflictSymbol_ = new SymbolImage(QStringLiteral("exclamationmark.triangle.fill"));
    conflictSymbol_->setPointSize(TavrinTextStyle::callout.size);
    conflictRow->addWidget(conflictSymbol_, 0, Qt::AlignTop);
    conflictText_ = new PlainTextBlock(text("settings.general.shortcut.conflict"), TavrinTextStyle::callout,
                                       theme.warningText());
    conflictRow->addWidget(conflictText_, 1);
    stack->addWidget(conflict_);

    auto* activeRow = new QHBoxLayout;
    activeRow->setContentsMargins(0, kActiveRowTopPadding, 0, 0);
    activeRow->setSpacing(kActiveRowSpacing);
    activeLabel_ = new PlainTextBlock(text("settings.general.shortcut.active"), TavrinTextStyle::callout,
                                      theme.textSecondary());
    activeRow->addWidget(activeLabel_, 0, Qt::AlignVCenter);
    capsRow_ = new QWidget;
    auto* caps = new QHBoxLayout(capsRow_);
    caps->setContentsMargins(0, 0, 0, 0);
    caps->setSpacing(kCapSpacing);
    activeRow->addWidget(capsRow_, 0, Qt::AlignVCenter);
    activeRow->addStretch(1);

    recordHolder_ = new QWidget;
    auto* holder = new QHBoxLayout(recordHolder_);
    holder->setContentsMargins(0, 0, 0, 0);
    // The same button starts and stops a recording; the callback reads the flag at the time of the
    // click.
    record_ = new TavrinSecondaryButton(text("settings.general.shortcut.record"),
                                        QStringLiteral("record.circle"), false, false, std::nullopt,
                                        [this] { setRecordingShortcut(!isRecordingShortcut_); });
    record_->setToolTip(plainToolTip(text("settings.general.shortcut.help")));
    holder->addWidget(record_);
    // A child of the holder but not part of its layout, so it can lie over the button without
    // taking room. It therefore has to be fitted by hand, which cover and the event filter on the
    // holder do.
    recordOutline_ = new OutlineOverlay(recordHolder_);
    recordOutline_->hide();
    recordHolder_->installEventFilter(this);
    activeRow->addWidget(recordHolder_, 0, Qt::AlignVCenter);
    stack->addLayout(activeRow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TavrinWindowCard({header_, block_}, this));
    // Only after the card has taken the block in: showing a widget that has no parent would open
    // it as a window of its own.
    block_->setVisible(blockShown_);

    // Behind the card: listens only while the flag is on, switch or not.
    recorder_ = new ShortcutRecorderHelperView(
        [this] { setRecordingShortcut(false); },
        [this](std::uint32_t keyCode, std::uint32_t modifiers) { shortcutRecorded(keyCode, modifiers); },
        this);

    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); }));
    subscriptions_.add(
        settingsManager_.settingsPublisher().subscribeChanges([this](const auto&) { refresh(); }));
    subscriptions_.add(shortcutService_.isRegistered().subscribeChanges([this](bool) { refresh(); }));
    // Both touch widgets and the recorder's siblings throughout the card, so they run once
    // everything is built. From here on the subscriptions repeat them.
    applyTheme();
    refresh();
}

ShortcutCard::~ShortcutCard() {
    // While the card is whole: the recorder gives back the keyboard it holds.
    delete recorder_;
}

// The single way into and out of recording, so the flag, the button's title and symbol, the ring
// and the recorder change together. The recorder is told last, when the card already shows the new
// state.
void ShortcutCard::setRecordingShortcut(bool recording) {
    isRecordingShortcut_ = recording;
    record_->setTitle(
        text(recording ? "settings.general.shortcut.listening" : "settings.general.shortcut.record"));
    record_->setSystemImage(recording ? QStringLiteral("record.circle.fill")
                                      : QStringLiteral("record.circle"));
    recordOutline_->setVisible(recording);
    if (recording) {
        recordOutline_->cover();
    }
    recorder_->update(recording);
}

void ShortcutCard::applyShortcutPreset(const std::string& preset) {
    // Works out the complete new settings from the current ones and whether this preset asks the
    // user to press keys. The rule only decides; the two steps below carry it out.
    auto choice = GeneralSettingsRules::choosingShortcutPreset(settingsManager_.settings(), preset);
    if (choice.startsRecording) {
        setRecordingShortcut(true);
    }
    settingsManager_.updateSettings(choice.settings);
}

void ShortcutCard::shortcutRecorded(std::uint32_t keyCode, std::uint32_t modifiers) {
    // The keys are stored first and the recording ends after that. The caps are not set here: they
    // follow from the settings change through refresh.
    settingsManager_.updateSettings(
        GeneralSettingsRules::recordingShortcut(settingsManager_.settings(), keyCode, modifiers));
    setRecordingShortcut(false);
}

// Copies the settings to the widgets and may run often, as it is called for each settings change,
// related to the shortcut or not. The fade and the caps therefore return early when nothing
// changed for them.
void ShortcutCard::refresh() {
    const TavrinSettings& settings = settingsManager_.settings();
    if (toggle_->isOn() != settings.enableGlobalShortcut) {
        toggle_->setIsOn(settings.enableGlobalShortcut);
    }
    showShortcutBlock(settings.enableGlobalShortcut);
    presets_->setSelection(settings.globalShortcutPreset);
    // Depends on the settings and on whether the service holds the shortcut, which is why refresh
    // is subscribed to both.
    conflict_->setVisible(
        GeneralSettingsRules::showsConflictLine(settings, shortcutService_.isRegistered().get()));
    showKeyCaps(settings.globalShortcutKeyCode, settings.globalShortcutModifiers);
}

void ShortcutCard::showShortcutBlock(bool shown) {
    // blockShown_ is where the fade is heading, not what is visible now. Without this check an
    // unrelated settings change would start the animation again in the middle of a fade.
    if (shown == blockShown_) {
        return;
    }
    blockShown_ = shown;
    if (!isVisible()) {
        // Nobody would see the fade.
        fade_.jumpTo(shown ? 1 : 0);
        // With the fade already at its end, one call does all the closing work: it stops the
        // frames, sets the block's visibility and drops the effect.
        fadeFrame();
        return;
    }
    // Needed for opening, as a hidden block could not be seen fading in. When closing, the block
    // stays shown until fadeFrame hides it at the end.
    block_->show();
    if (fadeEffect_ == nullptr) {
        fadeEffect_ = new QGraphicsOpacityEffect(block_);
        block_->setGraphicsEffect(fadeEffect_);
    }
    // A change of mind half-way turns back from where the fade stands.
    fade_.animateTo(shown ? 1 : 0, TavrinMotion::standard(ViewTiming::reducesMotion()));
    // Set at once rather than on the first frame; a new effect has an opacity of its own, and the
    // block would flash before fading in from 0.
    fadeEffect_->setOpacity(fade_.value());
    // Replaces the subscription of a fade still under way, so a quick off and on keeps one
    // callback.
    frames_ = frameClock_.subscribe([this](double) { fadeFrame(); });
}

// One step of the fade, and at its end the clean-up. While the value still moves only the opacity
// is set; the rest runs once it has arrived.
void ShortcutCard::fadeFrame() {
    if (fadeEffect_ != nullptr) {
        fadeEffect_->setOpacity(fade_.value());
    }
    if (fade_.isAnimating()) {
        return;
    }
    frames_.cancel();
    // Comes before the effect is removed: a closed block still shown without its effect would
    // appear again at full opacity.
    block_->setVisible(blockShown_);
    if (fadeEffect_ != nullptr) {
        // At rest the block draws without the effect's extra pass.
        fadeEffect_ = nullptr;
        // Qt deletes the effect it takes off the widget, so the member is cleared along with it. A
        // pointer left behind would make the next fade use a deleted object instead of creating a
        // new one.
        block_->setGraphicsEffect(nullptr);
    }
}

void ShortcutCard::showKeyCaps(std::uint32_t keyCode, std::uint32_t modifiers) {
    // The stored combination, which the service may not hold.
    std::vector<std::string> texts = GlobalShortcutService::modifiersSymbols(modifiers);
    // The key comes after its modifiers, so a combination with two modifier symbols gives three
    // caps.
    texts.push_back(GlobalShortcutService::keyDisplayString(keyCode));
    // Equal texts mean equal caps, so the badges are rebuilt only when the combination shown
    // really changes.
    if (texts == capTexts_) {
        return;
    }
    capTexts_ = texts;
    for (auto* cap : caps_) {
        // Deleting a badge also takes it out of capsRow_ and its layout, so the new ones are added
        // to an empty row.
        delete cap;
    }
    caps_.clear();
    for (const auto& capText : capTexts_) {
        auto* cap = new KeyCapBadge(QString::fromStdString(capText), capsRow_);
        capsRow_->layout()->addWidget(cap);
        caps_.push_back(cap);
    }
    // The row's size is cached by the row around it until told.
    capsRow_->layout()->invalidate();
    capsRow_->updateGeometry();
}

// Renews the colours this card hands to its parts, including those given when they were built,
// which would otherwise stay with the old theme.
void ShortcutCard::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPalette palette = divider_->palette();
    palette.setColor(QPalette::Window, toQColor(theme.hairline()));
    divider_->setPalette(palette);
    conflictSymbol_->setColor(toQColor(theme.warningText()));
    conflictText_->setColor(theme.warningText());
    activeLabel_->setColor(theme.textSecondary());
    recordOutline_->setOutline(kRecordOutlineRadius, kRecordOutlineWidth, toQColor(theme.accent()));
}

bool ShortcutCard::eventFilter(QObject* watched, QEvent* event) {
    // The holder grows or shrinks when the button's title changes between its resting and
    // listening text, and the ring has to follow. The event itself is passed on unchanged.
    if (watched == recordHolder_ && event->type() == QEvent::Resize) {
        recordOutline_->cover();
    }
    return QWidget::eventFilter(watched, event);
}
