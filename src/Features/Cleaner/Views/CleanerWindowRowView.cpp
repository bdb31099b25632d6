#include "Features/Cleaner/Views/CleanerWindowRowView.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/SystemServices/QuickLookServiceProtocol.h"
#include "Features/Cleaner/ViewModels/CleanerItemRowRules.h"
#include "Features/Cleaner/Views/CleanupRiskBadge.h"
#include "Platform/Workspace.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ElidedLine.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace {

namespace Rules = CleanerItemRowRules;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int px(double points) {
    return static_cast<int>(std::lround(points));
}

void applyBadge(TavrinBadge& badge, const std::optional<Rules::Badge>& look) {
    badge.setVisible(look.has_value());
    if (look) {
        if (const QString text = qs(look->text); text != badge.text()) {
            badge.setText(text);
        }
        badge.setKind(look->kind);
        badge.setSystemImage(qs(look->systemImage));
        badge.setToolTip(plainToolTip(qs(look->help)));
    }
}

} // namespace

CleanerWindowRowView::CleanerWindowRowView(CleanerItem item, std::filesystem::path home,
                                           std::function<void()> onToggle,
                                           QuickLookServiceProtocol& quickLook,
                                           platform::Workspace& workspace, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), home_(std::move(home)), onToggle_(std::move(onToggle)),
      quickLook_(quickLook), workspace_(workspace) {
    setObjectName(QStringLiteral("cleanerWindowRow"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, px(Rules::kVerticalPadding), 0, px(Rules::kVerticalPadding));
    row->setSpacing(px(Rules::kSpacing));

    checkbox_ = new TavrinCheckbox(item_.isSelected, true, {}, [this] {
        if (onToggle_) {
            onToggle_();
        }
    });
    row->addWidget(checkbox_, 0, Qt::AlignVCenter);
    icon_ = new TavrinIconTile({}, Rules::kIconSize, false);
    row->addWidget(icon_, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(Rules::kTextColumnSpacing));
    auto* nameLine = new QHBoxLayout;
    nameLine->setContentsMargins(0, 0, 0, 0);
    nameLine->setSpacing(px(Rules::kNameLineSpacing));
    name_ = new ElidedLine(TavrinTextStyle::bodyStrong, Qt::ElideRight, Qt::AlignLeft, this);
    name_->setObjectName(QStringLiteral("cleanerWindowRowName"));
    name_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    risk_ = new CleanupRiskBadge(item_.risk);
    forgotten_ = new TavrinBadge({}, TavrinBadge::Kind::neutral);
    appOpen_ = new TavrinBadge({}, TavrinBadge::Kind::neutral);
    // The badges keep their size; the name gives way first.
    for (QWidget* badge :
         {static_cast<QWidget*>(risk_), static_cast<QWidget*>(forgotten_), static_cast<QWidget*>(appOpen_)}) {
        badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    nameLine->addWidget(name_, 0, Qt::AlignVCenter);
    nameLine->addWidget(risk_, 0, Qt::AlignVCenter);
    nameLine->addWidget(forgotten_, 0, Qt::AlignVCenter);
    nameLine->addWidget(appOpen_, 0, Qt::AlignVCenter);
    nameLine->addStretch(1);
    column->addLayout(nameLine);
    path_ = new ElidedLine(Rules::kPathStyle, Qt::ElideMiddle, Qt::AlignLeft, this);
    path_->setObjectName(QStringLiteral("cleanerWindowRowPath"));
    path_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(path_);
    row->addLayout(column, 1);
    row->addSpacing(px(Rules::kFlexibleSpaceMinimum));

    date_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    date_->setObjectName(QStringLiteral("cleanerWindowRowDate"));
    date_->setLineLimit(1);
    date_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(date_, 0, Qt::AlignVCenter);
    size_ = new ElidedLine(Rules::kSizeStyle, Qt::ElideNone, Qt::AlignRight, this);
    size_->setObjectName(QStringLiteral("cleanerWindowRowSize"));
    size_->setMinimumWidth(px(Rules::kSizeColumnMinimumWidth));
    size_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    row->addWidget(size_, 0, Qt::AlignVCenter);

    quickLookButton_ =
        new TavrinIconButton(QStringLiteral("eye"), qs(loc("cleanerWindow.quickLook")), false, false,
                             Rules::kButtonSize, std::nullopt, [this] { this->quickLook(); });
    revealButton_ =
        new TavrinIconButton(QStringLiteral("folder"), qs(loc("cleanerWindow.revealInFinder")), false, false,
                             Rules::kButtonSize, std::nullopt, [this] { this->reveal(); });
    row->addWidget(quickLookButton_, 0, Qt::AlignVCenter);
    row->addWidget(revealButton_, 0, Qt::AlignVCenter);

    setFixedHeight(rowHeight(this));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
        if ((changes & ViewEnvironment::textScaleChanged) != 0) {
            setFixedHeight(rowHeight(this));
        }
    });
    applyTheme();
    apply();
}

CleanerWindowRowView::~CleanerWindowRowView() = default;

const CleanerItem& CleanerWindowRowView::item() const {
    return item_;
}

void CleanerWindowRowView::setItem(CleanerItem item) {
    if (item == item_) {
        return;
    }
    item_ = std::move(item);
    apply();
}

int CleanerWindowRowView::rowHeight(const QWidget* context) {
    const double name = std::ceil(QFontMetricsF(tavrinFont(context, TavrinTextStyle::bodyStrong)).height());
    const double path = std::ceil(QFontMetricsF(tavrinFont(context, Rules::kPathStyle)).height());
    return px(Rules::rowHeight(name, path));
}

void CleanerWindowRowView::apply() {
    const QString name = qs(Rules::displayName(item_));
    checkbox_->setState(item_.isSelected ? TavrinCheckbox::Mark::on : TavrinCheckbox::Mark::off);
    checkbox_->setLabel(name.toStdString());
    icon_->setSystemImage(qs(CleanerCategories::iconName(item_.category)));
    name_->setText(name);
    name_->setToolTip(plainToolTip(name));
    risk_->setRisk(item_.risk);
    applyBadge(*forgotten_, Rules::forgottenBadge(item_.inactiveDays));
    applyBadge(*appOpen_, Rules::appOpenBadge(item_.appIsRunning));
    const QString path = displayPath();
    path_->setText(path);
    setToolTip(plainToolTip(qs(item_.path.string())));
    const auto date = Rules::dateText(item_.lastModifiedDate, LocalizationManager::appLocale());
    date_->setVisible(date.has_value());
    date_->setText(date ? qs(*date) : QString());
    size_->setText(qs(item_.formattedSize()));
}

void CleanerWindowRowView::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    name_->setColor(toQColor(theme.textPrimary()));
    path_->setColor(toQColor(theme.textTertiary()));
    date_->setColor(theme.textSecondary());
    size_->setColor(toQColor(theme.textPrimary()));
}

QString CleanerWindowRowView::displayPath() const {
    return qs(Rules::displayPath(item_, home_));
}

QWidget* CleanerWindowRowView::nameText() const {
    return name_;
}

QString CleanerWindowRowView::nameShown() const {
    return name_->shown();
}

QString CleanerWindowRowView::pathShown() const {
    return path_->shown();
}

QWidget* CleanerWindowRowView::pathText() const {
    return path_;
}

QWidget* CleanerWindowRowView::sizeText() const {
    return size_;
}

QString CleanerWindowRowView::sizeShown() const {
    return size_->text();
}

void CleanerWindowRowView::quickLook() {
    // The service closes the preview when asked again for what it shows.
    quickLook_.show({item_.path}, std::nullopt);
}

void CleanerWindowRowView::reveal() {
    workspace_.activateFileViewerSelectingURLs({item_.path});
}

void CleanerWindowRowView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        quickLook();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
