/*
 * Builds the appearance cards of one scope and keeps their controls in step with the settings
 * record. The constructor asks AppearanceSettingsCards which cards the scope has, and the builder
 * methods make them and keep pointers to the controls that refresh() updates; pointers for cards
 * outside the scope stay null. A change by the user goes through the control's callback into
 * write() and so to the store. A change published by the store, the display manager or the theme
 * runs refresh(), which sets the controls from the current record. The accent and light cards are
 * handed the store themselves and are not touched by refresh().
 */
#include "Features/Settings/Views/Sections/AppearanceSettingsSection.h"
#include "Features/Settings/Views/Sections/AccentColorCard.h"
#include "Features/Settings/Views/Sections/LightEffectsCard.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/DisplayManager.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Settings/Views/Sections/AppearanceProgressOption.h"
#include "Features/Settings/ZodizWidthName.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinFootnote.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSlider.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ThemePreviewTile.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kCardSpacing = 14;
constexpr int kRowSpacing = 12;
constexpr int kThemeColumns = 4;

// The length is passed along because a string_view need not end in a null character. The bytes are
// read as UTF-8.
QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

QString keyText(const char* key) {
    return text(loc(key));
}

// A note across the card's width, as tall as its lines there.
TavrinFootnote* note(const char* key, const QString& symbol, TavrinFootnote::ColorRole color) {
    auto* footnote = new TavrinFootnote(keyText(key), symbol);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a layout would not ask the note for its height at the width given, and
    // wrapped lines could be cut off.
    policy.setHeightForWidth(true);
    footnote->setSizePolicy(policy);
    footnote->setColorRole(color);
    return footnote;
}

// A row of pieces side by side, 12 apart, centred vertically.
QWidget* row(const std::vector<std::pair<QWidget*, int>>& pieces) {
    auto* widget = new QWidget;
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowSpacing);
    // The number beside each piece is its stretch: a piece with 1 takes the spare width, a piece
    // with 0 next to it keeps to its own size. The layout makes the pieces children of the row,
    // which then owns them.
    for (const auto& [piece, stretch] : pieces) {
        layout->addWidget(piece, stretch, Qt::AlignVCenter);
    }
    return widget;
}

} // namespace

AppearanceSettingsSection::AppearanceSettingsSection(SettingsManagerProtocol& settingsManager, Scope scope,
                                                     QWidget* parent)
    : QWidget(parent), settingsManager_(settingsManager), displayManager_(DisplayManager::shared()),
      scope_(scope) {
    setObjectName(QStringLiteral("appearanceSettingsSection"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The height its cards need at the width given: in a narrow column more
    // than at its preferred width, where fewer of their lines wrap.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kCardSpacing);
    for (const Card c : AppearanceSettingsCards::cards(scope_)) {
        // A null card is left out of both the list and the layout, so cards_ holds just what is on
        // screen, in order.
        if (QWidget* made = card(c)) {
            cards_.emplace_back(c, made);
            layout->addWidget(made);
        }
    }

    // The published value is ignored and refresh() reads everything anew. That lets one generic
    // handler serve two publishers whose values differ in type.
    const auto changed = [this](const auto&) { refresh(); };
    subscriptions_.add(settingsManager_.settingsPublisher().subscribeChanges(changed));
    subscriptions_.add(displayManager_.hasHardwareZodiz().subscribeChanges(changed));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0U) {
            refresh();
        }
    }));
    // The builders start their controls at stand-by values, such as unselected tiles or the
    // default width. This call puts the stored values in, so it has to come after the cards are
    // built.
    refresh();
}

AppearanceSettingsSection::~AppearanceSettingsSection() = default;

QString AppearanceSettingsSection::themeTitle(std::string_view kind) {
    return text(AppearanceSettingsCards::themeTitle(kind));
}

QString AppearanceSettingsSection::themeDescriptor(std::string_view kind) {
    return text(AppearanceSettingsCards::themeDescriptor(kind));
}

// Gives null when the scope does not show the card, so callers must check.
QWidget* AppearanceSettingsSection::cardWidget(Card card) const {
    for (const auto& [shown, widget] : cards_) {
        if (shown == card) {
            return widget;
        }
    }
    return nullptr;
}

// The store gets a whole record back, not one field, so an older copy would undo changes made
// since it was taken. Picking a theme and then a width keeps both, because the second call copies
// a record that already has the first change.
template <class Change> void AppearanceSettingsSection::write(Change&& change) {
    // The record as the store holds it now, not the one the card was drawn from.
    TavrinSettings record = settingsManager_.settings();
    change(record);
    settingsManager_.updateSettings(record);
}

QWidget* AppearanceSettingsSection::card(Card card) {
    // There is no default branch, so a compiler can warn when a new Card value has no case. Such a
    // value falls through to null, which the constructor skips.
    switch (card) {
    case Card::style:
        return styleCard();
    case Card::accent:
        return new AccentColorCard(settingsManager_);
    case Card::size:
        return sizeCard();
    case Card::wings:
        return wingsCard();
    case Card::textSize:
        return textSizeCard();
    case Card::playerColor:
        return playerColorCard();
    case Card::progress:
        return progressCard();
    case Card::light:
        return new LightEffectsCard(settingsManager_);
    }
    return nullptr;
}

// Like the other builders, this is meant to run once per section: a second run would append its
// tiles to themeTiles_ again and replace the stored pointers.
QWidget* AppearanceSettingsSection::styleCard() {
    themeEyebrow_ = new TavrinEyebrow({});
    auto* header =
        new TavrinCardHeader(QStringLiteral("paintpalette"), keyText("settings.appearance.style.title"),
                             keyText("settings.appearance.style.subtitle"), themeEyebrow_);

    auto* grid = new QWidget;
    grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* tiles = new QGridLayout(grid);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setHorizontalSpacing(kRowSpacing);
    tiles->setVerticalSpacing(kRowSpacing);
    int column = 0;
    // Each tile's callback keeps kind as a string_view, which does not own its characters. The
    // text behind themeKinds must therefore live as long as the tiles.
    for (const std::string_view kind : AppearanceSettingsCards::themeKinds) {
        auto* tile =
            new ThemePreviewTile(text(kind), themeTitle(kind), themeDescriptor(kind), false,
                                 [this, kind] { write([kind](TavrinSettings& s) { s.zodizTheme = kind; }); });
        themeTiles_.push_back(tile);
        // Despite its name, column counts the tiles. With four columns, the tile at index 5 goes
        // to row 5 / 4 = 1 and column 5 % 4 = 1.
        tiles->addWidget(tile, column / kThemeColumns, column % kThemeColumns);
        // Equal stretch lets the columns share the width evenly. Later rows only set the same
        // value again.
        tiles->setColumnStretch(column % kThemeColumns, 1);
        ++column;
    }

    // The note is a fixed part of the card; refresh() shows or hides it. Its colour is given as a
    // function of the theme rather than as one fixed colour.
    liquidWarning_ =
        note("settings.appearance.liquidReduced", QStringLiteral("exclamationmark.triangle.fill"),
             [](const TavrinTheme& theme) { return theme.warningText(); });
    return new TavrinWindowCard({header, grid, liquidWarning_});
}

QWidget* AppearanceSettingsSection::sizeCard() {
    widthName_ = new PlainTextBlock({}, TavrinTextStyle::calloutStrong, {});
    widthName_->setLineLimit(1);
    auto* header =
        new TavrinCardHeader(QStringLiteral("aspectratio"), keyText("settings.appearance.dimensions.title"),
                             keyText("settings.appearance.dimensions.subtitle"), widthName_);

    const auto& range = TavrinSettings::expandedWidthRange;
    widthSlider_ = new TavrinSlider(TavrinSettings::defaultExpandedWidth,
                                    {range.lowerBound, range.upperBound, AppearanceSettingsCards::widthStep},
                                    loc("settings.appearance.dimensions.width"));
    // The slider and the presets below write the same field, expandedWidth, and refresh() sets
    // both, so a change through one shows in the other.
    widthSlider_->setOnValueChange(
        [this](double width) { write([width](TavrinSettings& s) { s.expandedWidth = width; }); });

    const auto presets = AppearanceSettingsCards::widthPresets();
    widthPresets_ = new TavrinSegmentedControl<double>(
        std::vector<std::pair<std::string, double>>(presets.begin(), presets.end()),
        TavrinSettings::defaultExpandedWidth);
    widthPresets_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    widthPresets_->setOnSelectionChange(
        [this](const double& width) { write([width](TavrinSettings& s) { s.expandedWidth = width; }); });
    return new TavrinWindowCard({header, row({{widthSlider_, 1}, {widthPresets_, 0}})});
}

QWidget* AppearanceSettingsSection::wingsCard() {
    wingsToggle_ = new TavrinToggle(false, loc("settings.appearance.wings.title"));
    // The choice becomes explicit with the first flip and never goes back to automatic here.
    wingsToggle_->setOnIsOnChange(
        [this](bool on) { write([on](TavrinSettings& s) { s.zodizWingsChoice = on; }); });
    auto* header = new TavrinCardHeader(QStringLiteral("arrow.left.and.right"),
                                        keyText("settings.appearance.wings.title"),
                                        keyText("settings.appearance.wings.subtitle"), wingsToggle_);
    wingsNote_ = note("settings.appearance.wings.note", QStringLiteral("info.circle"),
                      [](const TavrinTheme& theme) { return theme.textSecondary(); });
    return new TavrinWindowCard({header, wingsNote_});
}

QWidget* AppearanceSettingsSection::textSizeCard() {
    auto* header =
        new TavrinCardHeader(QStringLiteral("textformat.size"), keyText("settings.appearance.textSize.title"),
                             keyText("settings.appearance.textSize.subtitle"));
    std::vector<TavrinSegment<TavrinTextSize>> segments;
    // The segments come from allCases, so a size added there appears here without a change to this
    // method.
    for (const TavrinTextSize size : TavrinTextSizes::allCases) {
        segments.emplace_back(size, loc(TavrinTextSizes::labelKey(size)));
    }
    textSize_ = new TavrinSegmentedControl<TavrinTextSize>(TavrinTextSize::normal, std::move(segments), false,
                                                           true, true);
    // The record holds the raw value, not the enum. refresh() turns it back with
    // AppearanceSettingsCards::textSize(), so the two conversions must agree.
    textSize_->setOnSelectionChange([this](const TavrinTextSize& size) {
        write([size](TavrinSettings& s) { s.zodizTextSize = rawValue(size); });
    });
    return new TavrinWindowCard({header, textSize_});
}

QWidget* AppearanceSettingsSection::playerColorCard() {
    auto* header =
        new TavrinCardHeader(QStringLiteral("music.note"), keyText("settings.appearance.player.title"),
                             keyText("settings.appearance.player.subtitle"));
    // Unlike the text sizes, the modes are listed by hand: a new PlayerColorMode needs its own
    // line here to be offered.
    std::vector<TavrinSegment<PlayerColorMode>> segments{
        {PlayerColorMode::artwork, loc("settings.appearance.player.artwork")},
        {PlayerColorMode::accent, loc("settings.appearance.player.accent")},
        {PlayerColorMode::mono, loc("settings.appearance.player.mono")},
    };
    playerColor_ = new TavrinSegmentedControl<PlayerColorMode>(PlayerColorMode::artwork, std::move(segments),
                                                               false, true, true);
    playerColor_->setOnSelectionChange([this](const PlayerColorMode& mode) {
        write([mode](TavrinSettings& s) { s.playerColorMode = rawValue(mode); });
    });
    return new TavrinWindowCard({header, playerColor_});
}

QWidget* AppearanceSettingsSection::progressCard() {
    auto* header = new TavrinCardHeader(QStringLiteral("slider.horizontal.below.rectangle"),
                                        keyText("settings.appearance.progress.title"),
                                        keyText("settings.appearance.progress.subtitle"));
    std::vector<std::pair<QWidget*, int>> options;
    for (const auto& [style, key] :
         {std::pair{TavrinProgressStyle::gradient, "settings.appearance.progress.gradient"},
          std::pair{TavrinProgressStyle::plain, "settings.appearance.progress.plain"}}) {
        // The name style is a structured binding, which C++17 does not let a lambda capture
        // directly, hence the capture with an initializer. It also gives the callback its own
        // copy, as the loop variable is gone by the time of a click.
        auto* option = new AppearanceProgressOption(style, keyText(key), [this, style = style] {
            write([style](TavrinSettings& s) { s.progressStyle = rawValue(style); });
        });
        progressOptions_.push_back(option);
        // The same stretch for each option gives them equal shares of the row.
        options.emplace_back(option, 1);
    }
    return new TavrinWindowCard({header, row(options)});
}

// Null pointers tell which cards this section has, so one method serves both scopes. It sets
// controls from the record and does not write to the store itself.
void AppearanceSettingsSection::refresh() {
    const TavrinSettings& settings = settingsManager_.settings();
    const TavrinTheme theme = ViewEnvironment::theme(this);
    if (themeEyebrow_ != nullptr) {
        themeEyebrow_->setText(themeTitle(settings.zodizTheme));
        themeEyebrow_->setCallerColor(theme.accentText());
        for (ThemePreviewTile* tile : themeTiles_) {
            // The match is exact, so a stored theme name that none of the tiles carries leaves
            // them all unselected.
            tile->setSelected(tile->kindName().toStdString() == settings.zodizTheme);
        }
        // The answer depends on the theme as well as the record, which is one reason a theme
        // change has to run refresh().
        liquidWarning_->setVisible(AppearanceSettingsCards::showsLiquidWarning(settings, theme));
    }
    if (widthSlider_ != nullptr) {
        // The width is worked out once, so the name, the slider and the presets agree on the same
        // number.
        const double width = AppearanceSettingsCards::shownWidth(settings);
        widthName_->setText(text(ZodizWidthName::name(width)));
        widthName_->setColor(theme.textPrimary());
        widthSlider_->setValue(width);
        widthPresets_->setSelection(width);
    }
    if (wingsToggle_ != nullptr) {
        // The switch shows the resulting state, not the stored choice. The hardware flag goes into
        // it too, which is why the constructor also subscribes to the display manager.
        wingsToggle_->setIsOn(settings.wingsEnabled(displayManager_.hasHardwareZodiz().get()));
    }
    if (textSize_ != nullptr) {
        textSize_->setSelection(AppearanceSettingsCards::textSize(settings.zodizTextSize));
    }
    if (playerColor_ != nullptr) {
        playerColor_->setSelection(AppearanceSettingsCards::playerColorMode(settings.playerColorMode));
    }
    // No null check is needed: without the progress card the list is empty and the loop does
    // nothing. Options whose state stays the same return early from setSelected().
    const auto progress = AppearanceSettingsCards::progressStyle(settings.progressStyle);
    for (AppearanceProgressOption* option : progressOptions_) {
        option->setSelected(progress == option->style());
    }
}
