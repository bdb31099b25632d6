/*
 * Builds the widgets of a row once, then refills them from a stored Content value. setContent
 * compares the new value with the stored one and calls apply only when they differ, and apply
 * writes the whole value into the children before recolouring them. Presses on the tick box and
 * the reveal button go straight to the callbacks given to the constructor, so a new tick state
 * arrives through setContent.
 */
#include "Features/Cleaner/Uninstaller/Views/UninstallerItemRow.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ElidedLine.h"
#include "Shared/UIComponents/Views/PlainText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Layout = UninstallerScreenLayout;

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Both tags share the warning look and differ in text and tooltip. They are made once and then
// shown or hidden, and a hidden one takes no room in the layout.
TavrinBadge* tag(const std::string& text, const std::string& help, QWidget* parent) {
    auto* badge =
        new TavrinBadge(qs(text), TavrinBadge::Kind::warning, QStringLiteral("exclamationmark"), parent);
    badge->setToolTip(plainToolTip(qs(help)));
    return badge;
}

} // namespace

UninstallerItemRow::UninstallerItemRow(std::function<void()> tick, std::function<void()> reveal,
                                       QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(static_cast<int>(Layout::kItemSpacing));

    checkbox_ = new TavrinCheckbox(true, true, {}, std::move(tick), this);
    auto* box = new QVBoxLayout;
    box->setContentsMargins(0, 1, 0, 0);
    box->addWidget(checkbox_);
    // Takes the spare height below the tick box, which keeps it level with the title instead of
    // centred on both lines.
    box->addStretch(1);
    row->addLayout(box);

    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(static_cast<int>(Layout::kItemTagSpacing));
    title_ = new ElidedLine(TavrinTextStyle::bodyStrong, Qt::ElideRight, Qt::AlignLeft, this);
    userData_ = tag(loc("uninstaller.userData"), loc("uninstaller.userData.help"), this);
    review_ = tag(loc("cleaner.risk.review"), loc("uninstaller.byName.help"), this);
    title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titleRow->addWidget(title_, 0);
    titleRow->addWidget(userData_, 0, Qt::AlignVCenter);
    titleRow->addWidget(review_, 0, Qt::AlignVCenter);
    // Takes the width the title does not need, so the tags follow directly after the title and not
    // at the far edge.
    titleRow->addStretch(1);
    lines->addLayout(titleRow);
    detail_ = new ElidedLine(TavrinTextStyle::metricOf(Layout::kItemDetailSize, TavrinFontWeight::medium),
                             Qt::ElideMiddle, Qt::AlignLeft, this);
    // Ignored drops the width hint, so a long path cannot widen the row; it is cut to whatever
    // width is left.
    detail_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lines->addWidget(detail_);
    row->addLayout(lines, 1);

    // The layout adds its own spacing once between the lines and the size, so this holds only the
    // rest of the gap. If the minimum gap were 20 and the spacing 8, the spacer would be 12 and
    // the sum 20.
    row->addSpacing(static_cast<int>(Layout::kItemMinimumGap - Layout::kItemSpacing));
    size_ = new ElidedLine(TavrinTextStyle::metric, Qt::ElideRight, Qt::AlignRight, this);
    size_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(size_, 0, Qt::AlignTop);
    reveal_ = new TavrinIconButton(QStringLiteral("folder"), qs(loc("cleanerWindow.revealInFinder")), false,
                                   false, Layout::kItemRevealSize, std::nullopt, std::move(reveal), this);
    row->addWidget(reveal_, 0, Qt::AlignTop);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    // The first fill has to be made here: setContent returns early for a value equal to the
    // default one that content_ starts with.
    apply();
}

UninstallerItemRow::~UninstallerItemRow() = default;

void UninstallerItemRow::setContent(Content content) {
    if (content == content_) {
        return;
    }
    content_ = std::move(content);
    apply();
}

void UninstallerItemRow::apply() {
    checkbox_->setState(content_.isTicked ? TavrinCheckbox::Mark::on : TavrinCheckbox::Mark::off);
    checkbox_->setLabel(content_.title);
    title_->setText(qs(content_.title));
    userData_->setVisible(content_.holdsUserData);
    review_->setVisible(content_.needsReview);
    detail_->setText(qs(content_.detail));
    // The tooltip carries the full text, since the line itself may be cut in the middle.
    detail_->setToolTip(plainToolTip(qs(content_.detail)));
    size_->setText(qs(content_.size));
    // Must follow setText, because the width comes from the hint for the new text. Without it the
    // fixed column would keep the width of the previous size.
    size_->setFixedWidth(size_->sizeHint().width());
    applyTheme();
}

void UninstallerItemRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(toQColor(theme.textPrimary()));
    detail_->setColor(toQColor(theme.textTertiary()));
    size_->setColor(toQColor(theme.textSecondary()));
}
