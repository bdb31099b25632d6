#include "Features/Settings/Views/Sections/AccentColorCard.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Settings/AccentColorChoice.h"
#include "Features/Settings/Views/Sections/AccentLivePreview.h"
#include "Features/Settings/Views/Sections/AccentSwatch.h"
#include "Features/Settings/Views/Sections/WrappingRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// `content` set in by the header's tile and gap, so that it starts under the title.
QWidget* inset(QWidget* content, int left) {
    auto* box = new QWidget;
    box->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(left, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
    // As high as the content's lines at the width it is given.
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return box;
}

} // namespace

AccentColorCard::AccentColorCard(SettingsManagerProtocol& settingsManager, QWidget* parent)
    : QWidget(parent), settingsManager_(settingsManager) {
    setAttribute(Qt::WA_TranslucentBackground);
    const TavrinTheme theme = ViewEnvironment::theme(this);

    selectedName_ = new PlainTextBlock({}, TavrinTextStyle::calloutStrong, theme.accentText());
    selectedName_->setLineLimit(1);
    header_ =
        new TavrinCardHeader(QStringLiteral("drop.halffull"), qs(loc("settings.appearance.accent.title")),
                             qs(loc("settings.appearance.accent.subtitle")), selectedName_);

    swatchRow_ = new QWidget;
    swatchRow_->setAttribute(Qt::WA_TranslucentBackground);
    // Twelve swatches fill more than a narrow column holds: they go on two
    // even lines, as far apart as along a line.
    const int spacing = static_cast<int>(AccentColorChoice::swatchSpacing);
    auto* swatches = new WrappingRow(spacing, spacing, swatchRow_);
    swatches->setContentsMargins(rowInset, 0, 0, 0);
    for (const auto& option : TavrinTokens::accentPalette()) {
        auto* swatch = new AccentSwatch(
            option, false, [this, option] { AccentColorChoice::choose(settingsManager_, option); });
        swatches_.push_back(swatch);
        swatches->addWidget(swatch);
    }
    swatchRow_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    preview_ = new AccentLivePreview;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TavrinWindowCard({header_, swatchRow_, inset(preview_, rowInset)}, this));
    // As the window card: all the width offered and the height its rows
    // need there, which a narrow column makes more than its preferred one.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    subscriptions_.add(
        settingsManager_.settingsPublisher().subscribeChanges([this](const auto&) { refresh(); }));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    }));
    refresh();
}

AccentColorCard::~AccentColorCard() = default;

void AccentColorCard::refresh() {
    const TavrinSettings& settings = settingsManager_.settings();
    const auto selected = AccentColorChoice::selectedIndex(settings);
    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        swatches_[i]->setSelected(selected == i);
    }
    const auto nameKey = AccentColorChoice::selectedNameKey(settings);
    const QString name = nameKey ? qs(loc(*nameKey)) : QString();
    selectedName_->setText(name);
    selectedName_->setVisible(nameKey.has_value());
    // The header places its trailing view itself, and hears of a new size
    // only while it is shown: a card built or changed out of sight is
    // placed now, so it shows right when it appears.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(header_, &relayout);
}

void AccentColorCard::applyTheme() {
    selectedName_->setColor(ViewEnvironment::theme(this).accentText());
}
