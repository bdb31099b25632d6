/*
 * Shows the light and glow fields of the settings record as four switch rows, two of which have a
 * dependent row beneath them. The controls' callbacks write through the LightEffectsOptions
 * setters, and the settings publisher leads back to refresh, which sets the controls from the
 * record and then shows or hides the dependent rows. While refresh sets the controls, showing_
 * keeps the slider's callback from writing the record again. The constructor builds the widgets,
 * subscribes, and ends with one refresh without a fade.
 */
#include "Features/Settings/Views/Sections/LightEffectsCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSlider.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Settings/Views/Sections/SettingsDivider.h"
#include "Features/Settings/Views/Sections/SwitchDependentRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace Options = LightEffectsOptions;
using Row = LightEffectsOptions::Row;
using Style = ZodizLightEffect::Style;

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A header and the toggle placed in it, returned together because the card keeps a pointer to
// each.
struct Switch final {
    TavrinCardHeader* header;
    TavrinToggle* toggle;
};

// A header row whose trailing switch is named for assistive tools by the title.
Switch switchHeader(const char* icon, const char* titleKey, const char* subtitleKey, bool isOn) {
    const QString title = qs(loc(titleKey));
    auto* toggle = new TavrinToggle(isOn, title.toStdString());
    auto* header = new TavrinCardHeader(QString::fromLatin1(icon), title, qs(loc(subtitleKey)), toggle);
    return {header, toggle};
}

std::vector<TavrinSegment<Style>> styleSegments() {
    struct Entry {
        Style style;
        const char* titleKey;
        const char* symbol;
    };
    // The order here is the order of the segments, and a style without an entry cannot be picked
    // in the card. The table holds only keys; the titles are looked up in the loop, in the
    // language in force when the card is built.
    constexpr Entry entries[] = {
        {Style::particles, "settings.appearance.lightEffect.particles", "circle.fill"},
        {Style::waves, "settings.appearance.lightEffect.waves", "water.waves"},
        {Style::aurora, "settings.appearance.lightEffect.aurora", "cloud.fill"},
        {Style::pulse, "settings.appearance.lightEffect.pulse", "circle.circle"},
    };
    std::vector<TavrinSegment<Style>> segments;
    for (const Entry& entry : entries) {
        segments.emplace_back(entry.style, loc(entry.titleKey), entry.symbol);
    }
    return segments;
}

} // namespace

LightEffectsCard::LightEffectsCard(SettingsManagerProtocol& settingsManager, QWidget* parent)
    : QWidget(parent), settingsManager_(settingsManager) {
    setAttribute(Qt::WA_TranslucentBackground);
    const TavrinSettings& settings = settingsManager_.settings();

    const Switch tint = switchHeader("sun.max", "settings.appearance.tint.title",
                                     "settings.appearance.tint.subtitle", settings.artworkTintEnabled);
    const Switch neon = switchHeader("rectangle.dashed", "settings.appearance.neon.title",
                                     "settings.appearance.neon.subtitle", settings.neonBorderEnabled);
    const Switch particles =
        switchHeader("light.max", "settings.appearance.particles.title",
                     "settings.appearance.particles.subtitle", settings.artworkParticlesEnabled);
    const Switch dim = switchHeader("moon", "settings.appearance.dim.title",
                                    "settings.appearance.dim.subtitle", settings.dimDuringFocus);
    tintHeader_ = tint.header, tintSwitch_ = tint.toggle;
    neonHeader_ = neon.header, neonSwitch_ = neon.toggle;
    particlesHeader_ = particles.header, particlesSwitch_ = particles.toggle;
    dimHeader_ = dim.header, dimSwitch_ = dim.toggle;

    // The callbacks only write their field. Turning the neon switch on, for instance, brings up
    // the intensity row only when the written record is published and refresh runs, the same path
    // a change from elsewhere takes.
    tintSwitch_->setOnIsOnChange([this](bool on) { Options::setArtworkTint(settingsManager_, on); });
    dimSwitch_->setOnIsOnChange([this](bool on) { Options::setDimDuringFocus(settingsManager_, on); });
    neonSwitch_->setOnIsOnChange([this](bool on) { Options::setNeonBorder(settingsManager_, on); });
    particlesSwitch_->setOnIsOnChange([this](bool on) { Options::setParticles(settingsManager_, on); });

    // The make functions also fill the pointers to the slider, its text and the style control, so
    // both must run before the first refresh. Each row starts in the stored state of its switch.
    intensityRow_ = new SwitchDependentRow(makeIntensityRow(), settings.neonBorderEnabled);
    styleRow_ = new SwitchDependentRow(makeStyleRow(), settings.artworkParticlesEnabled);
    // Three dividers separate the four headers; a dependent row has none above it, so it reads as
    // part of the header it belongs to.
    for (int i = 0; i < 3; ++i) {
        dividers_.push_back(new SettingsDivider);
    }

    // shownRows repeats this order by hand, so a row added or moved here needs the same change
    // there.
    auto* card = new TavrinWindowCard({tintHeader_, dividers_[0], neonHeader_, intensityRow_, dividers_[1],
                                       particlesHeader_, styleRow_, dividers_[2], dimHeader_},
                                      this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    // As the window card: all the width offered and the height its rows
    // need there, which a narrow column makes more than its preferred one.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    // Whoever wrote the record (this card, another window), it shows at once;
    // a row that comes or goes with its switch fades while the card is seen.
    subscriptions_.add(
        settingsManager_.settingsPublisher().subscribeChanges([this](const auto&) { refresh(isVisible()); }));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    }));
    // The intensity text was built empty and without a colour; these two calls supply both.
    applyTheme();
    refresh(false);
}

LightEffectsCard::~LightEffectsCard() = default;

// Returns a row without a parent, meant to be wrapped in a SwitchDependentRow, and leaves its
// caption, slider and text in members for refresh, applyTheme and the accessors.
QWidget* LightEffectsCard::makeIntensityRow() {
    auto* row = new QWidget;
    row->setAttribute(Qt::WA_TranslucentBackground);
    const QString caption = qs(loc("settings.appearance.neon.intensity"));
    intensityCaption_ = new TavrinEyebrow(caption, std::nullopt, row);
    intensityCaption_->setFixedWidth(captionWidth);

    // Whole percents between the two ends, as the text reads.
    intensitySlider_ = new TavrinSlider(
        settingsManager_.settings().neonIntensity,
        SliderLayout::Range{Options::minIntensity, Options::maxIntensity, 1.0 / Options::sliderScale},
        caption.toStdString(), row);
    intensitySlider_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    intensitySlider_->setOnValueChange([this](double value) {
        // refresh calls setValue on the slider, and without this test a record written elsewhere
        // could be answered with another write. A drag's value goes through sliderPosition and
        // intensity first, so what is stored is an intensity made from a slider position, not the
        // raw value.
        if (!showing_) {
            Options::setNeonIntensity(settingsManager_, Options::intensity(Options::sliderPosition(value)));
        }
    });

    // The value keeps to the trailing edge of its own fixed column.
    auto* value = new QWidget(row);
    value->setAttribute(Qt::WA_TranslucentBackground);
    // The column keeps its width whatever the text, so the slider does not change length when the
    // text gains or loses a digit.
    value->setFixedWidth(valueWidth);
    intensityText_ = new PlainTextBlock({}, TavrinTextStyle::metric, {}, value);
    intensityText_->setLineLimit(1);
    intensityText_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* valueLayout = new QHBoxLayout(value);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    valueLayout->addStretch(1);
    valueLayout->addWidget(intensityText_, 0, Qt::AlignVCenter);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(rowInset, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(intensityCaption_, 0, Qt::AlignVCenter);
    // Only the slider has a stretch factor, so it takes what the fixed parts leave. These are the
    // inset of 42, the caption's 110, the value's 44 and two gaps of 12, together 220: a row 500
    // wide gives the slider 280.
    layout->addWidget(intensitySlider_, 1, Qt::AlignVCenter);
    layout->addWidget(value, 0, Qt::AlignVCenter);
    return row;
}

// Uses the same inset as the intensity row, so both dependent rows line up under their headers.
// The closing stretch takes the spare width and leaves the control at its own.
QWidget* LightEffectsCard::makeStyleRow() {
    auto* row = new QWidget;
    row->setAttribute(Qt::WA_TranslucentBackground);
    styleControl_ = new StyleControl(Options::selectedStyle(settingsManager_.settings()), styleSegments(),
                                     false, false, true, row);
    styleControl_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    styleControl_->setOnSelectionChange(
        [this](const Style& style) { Options::setStyle(settingsManager_, style); });
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(rowInset, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(styleControl_, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

void LightEffectsCard::refresh(bool animated) {
    const TavrinSettings& settings = settingsManager_.settings();
    // Must be cleared again on every way out: a return between here and the reset would leave
    // later drags of the slider unwritten.
    showing_ = true;
    tintSwitch_->setIsOn(settings.artworkTintEnabled);
    neonSwitch_->setIsOn(settings.neonBorderEnabled);
    particlesSwitch_->setIsOn(settings.artworkParticlesEnabled);
    dimSwitch_->setIsOn(settings.dimDuringFocus);
    // The hidden rows keep their values: the stored intensity and style show
    // again when their switch comes back on.
    intensitySlider_->setValue(settings.neonIntensity);
    // Made from the record rather than from the slider, so during a drag the text follows what was
    // stored.
    intensityText_->setText(
        qs(Options::intensityText(settings.neonIntensity, LocalizationManager::appLocale())));
    styleControl_->setSelection(Options::selectedStyle(settings));
    showing_ = false;
    // The rows are shown or hidden last, when their controls already hold the stored values, so a
    // row that fades in does so with the right content.
    intensityRow_->setShown(settings.neonBorderEnabled, animated);
    styleRow_->setShown(settings.artworkParticlesEnabled, animated);
}

// Runs once at construction and then on theme changes only; other changes of the environment are
// filtered out where it is subscribed.
void LightEffectsCard::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    intensityText_->setColor(theme.textPrimary());
}

// Asks the dependent rows themselves, not the record. With both hidden the list has seven entries;
// with neon on and particles off it has eight: tint, divider, neon, intensity, divider, particles,
// divider, dim.
std::vector<Row> LightEffectsCard::shownRows() const {
    std::vector<Row> rows{Row::tint, Row::divider, Row::neon};
    if (intensityRow_->isShown()) {
        rows.push_back(Row::intensity);
    }
    rows.insert(rows.end(), {Row::divider, Row::particles});
    if (styleRow_->isShown()) {
        rows.push_back(Row::style);
    }
    rows.insert(rows.end(), {Row::divider, Row::dim});
    return rows;
}
