/*
 * Builds one settings page, once, in the constructor; afterwards this class changes nothing but
 * the two header colours. The category picks one of two routes: about puts its section straight
 * into the pane and returns, while the others go through detailSection(), which stacks header,
 * section and footer, and SettingsColumn::make(), which adds the scrolling. Both routes get their
 * content from section(). The section and the column are made without a parent and handed upward,
 * so the caller must put them into a layout.
 */
#include "Features/Settings/Views/SettingsDetailView.h"

#include "Core/SystemServices/DisplayManager.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Settings/ProblemReportModel.h"
#include "Features/Settings/Views/Sections/AboutSettingsSection.h"
#include "Features/Settings/Views/Sections/AppearanceSettingsSection.h"
#include "Features/Settings/Views/Sections/GeneralSettingsSection.h"
#include "Features/Settings/Views/Sections/ProblemReportCard.h"
#include "Features/Settings/Views/SettingsColumn.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinFootnote.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SettingsDetailView::SettingsDetailView(SettingsCategory category, SettingsManagerProtocol& settingsManager,
                                       DisplayManager& displayManager, const TavrinBranding& branding,
                                       AboutServices about, QWidget* parent)
    : QWidget(parent), category_(category), settingsManager_(settingsManager),
      displayManager_(displayManager), branding_(branding), about_(about) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The length goes along with the pointer, so the conversion does not look for a terminating
    // null.
    setObjectName(QString::fromUtf8(SettingsCategories::id(category).data(),
                                    static_cast<int>(SettingsCategories::id(category).size())));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (category == SettingsCategory::about) {
        // The about page brings its own layout: no header, footer or scrolling of ours.
        QWidget* about = section();
        if (about != nullptr) {
            about->setMaximumWidth(SettingsColumn::kMaxWidth);
            layout->addWidget(about, 1, Qt::AlignLeft);
        }
        layout->addStretch(0);
        // Leaves title_ and description_ null and environment_ empty: this route has no header to
        // recolour.
        return;
    }
    layout->addWidget(SettingsColumn::make(detailSection(), false, this));
    // Subscribed after detailSection() has filled title_ and description_, so applyTheme() finds
    // both. The changes are bits in one value; a call without the theme bit is ignored.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0U) {
            applyTheme();
        }
    });
}

SettingsDetailView::~SettingsDetailView() = default;

QWidget* SettingsDetailView::detailSection() {
    auto* column = new QWidget();
    column->setObjectName(QStringLiteral("settingsColumn"));
    column->setAttribute(Qt::WA_TranslucentBackground);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);

    auto* header = new QWidget(column);
    header->setAttribute(Qt::WA_TranslucentBackground);
    auto* headerStack = new QVBoxLayout(header);
    // With the outer stack's spacing of 14, this bottom margin of 6 puts 20 between the header and
    // the section.
    headerStack->setContentsMargins(0, 0, 0, 6);
    headerStack->setSpacing(5);
    // The theme is asked for the pane, not for the column, which has no parent yet.
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_ = new PlainTextBlock(QString::fromStdString(SettingsCategories::localizedTitle(category_)),
                                TavrinTextStyle::title1, theme.textPrimary(), header);
    title_->setObjectName(QStringLiteral("settingsTitle"));
    description_ =
        new PlainTextBlock(QString::fromStdString(SettingsCategories::localizedDescription(category_)),
                           TavrinTextStyle::body, theme.textSecondary(), header);
    description_->setObjectName(QStringLiteral("settingsDescription"));
    headerStack->addWidget(title_);
    headerStack->addWidget(description_);
    stack->addWidget(header);

    // With no section the page is still built, with header and footer alone.
    if (QWidget* content = section()) {
        stack->addWidget(content);
    }

    stack->addSpacing(4);
    auto* footer = new TavrinFootnote(QString::fromStdString(loc("settings.footer.live")),
                                      QStringLiteral("checkmark.circle"), column);
    footer->setObjectName(QStringLiteral("settingsFooter"));
    stack->addWidget(footer);
    // Takes up spare height, so that the blocks above stay together at the top.
    stack->addStretch(1);
    return column;
}

// Returns a new widget without a parent, or null for a value outside the three categories; the
// layout it is added to gives it a parent. Each call builds another section, so a pane calls this
// once.
QWidget* SettingsDetailView::section() {
    switch (category_) {
    case SettingsCategory::general:
        return new GeneralSettingsSection(settingsManager_, displayManager_);
    case SettingsCategory::appearance:
        // The section takes its screens from the shared display manager.
        return new AppearanceSettingsSection(settingsManager_, AppearanceSettingsSection::Scope::app);
    case SettingsCategory::about:
        return new AboutSettingsSection(AboutSettingsSection::Dependencies{
            .branding = branding_,
            .pasteboard = about_.pasteboard,
            .localization = about_.localization,
            // Absent, not disabled, while no report server is configured.
            .problemReportCard = []() -> std::unique_ptr<QWidget> {
                // The order matters: shared() is used here just after hasShared() has confirmed
                // that there is a model. An empty pointer stands for no card.
                if (!ProblemReportModel::hasShared() || !ProblemReportModel::shared().hasSender()) {
                    return nullptr;
                }
                return std::make_unique<ProblemReportCard>(ProblemReportModel::shared());
            }});
    }
    return nullptr;
}

// detailSection() sets title_ and description_ together, so one null check covers both. The
// section and the footer get no colours from here.
void SettingsDetailView::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    if (title_ != nullptr) {
        title_->setColor(theme.textPrimary());
        description_->setColor(theme.textSecondary());
    }
}
