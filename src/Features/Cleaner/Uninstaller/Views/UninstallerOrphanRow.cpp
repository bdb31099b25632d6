/*
 * Shows one entry as a tick box, two lines of text, a size and a reveal button, and offers one
 * more action in a context menu. Content is stored and compared, so refilling with an equal value
 * costs no update, while a different one rewrites the children through apply. The callbacks are
 * kept in actions_ and looked up at the moment of a press. The menu is made anew for each request
 * and deletes itself when closed.
 */
#include "Features/Cleaner/Uninstaller/Views/UninstallerOrphanRow.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ElidedLine.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace Layout = UninstallerScreenLayout;

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

UninstallerOrphanRow::UninstallerOrphanRow(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The fixed height keeps a row from stretching when the list has room to spare.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    const int inset = static_cast<int>(Layout::kOrphanRowInset);
    row->setContentsMargins(0, inset, 0, inset);
    row->setSpacing(static_cast<int>(Layout::kOrphanRowSpacing));
    checkbox_ = new TavrinCheckbox(
        false, true, {}, [this] { actions_.tick(); }, this);
    row->addWidget(checkbox_, 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    identifier_ = new ElidedLine(TavrinTextStyle::bodyStrong, Qt::ElideMiddle, Qt::AlignLeft, this);
    kinds_ = new ElidedLine(TavrinTextStyle::callout, Qt::ElideRight, Qt::AlignLeft, this);
    // Neither line may widen the row with a long text. The identifier is cut in the middle, so its
    // start and end stay readable, while the kinds lose their end.
    identifier_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    kinds_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lines->addWidget(identifier_);
    lines->addWidget(kinds_);
    row->addLayout(lines, 1);
    size_ = new ElidedLine(TavrinTextStyle::metricOf(12, TavrinFontWeight::semibold), Qt::ElideRight,
                           Qt::AlignRight, this);
    size_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(size_, 0, Qt::AlignVCenter);
    reveal_ = new TavrinIconButton(
        QStringLiteral("folder"), qs(loc("cleanerWindow.revealInFinder")), false, false,
        Layout::kOrphanRevealSize, std::nullopt, [this] { actions_.reveal(); }, this);
    row->addWidget(reveal_, 0, Qt::AlignVCenter);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    // Fills the children from the default content, which setContent would skip as unchanged.
    apply();
}

UninstallerOrphanRow::~UninstallerOrphanRow() = default;

void UninstallerOrphanRow::setContent(Content content) {
    if (content == content_) {
        return;
    }
    content_ = std::move(content);
    apply();
}

void UninstallerOrphanRow::apply() {
    checkbox_->setState(content_.isTicked ? TavrinCheckbox::Mark::on : TavrinCheckbox::Mark::off);
    checkbox_->setLabel(content_.identifier);
    identifier_->setText(qs(content_.identifier));
    kinds_->setText(qs(content_.kinds));
    size_->setText(qs(content_.size));
    // Measured after the new text is set, so that the column fits it exactly.
    size_->setFixedWidth(size_->sizeHint().width());
    applyTheme();
}

void UninstallerOrphanRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    identifier_->setColor(toQColor(theme.textPrimary()));
    kinds_->setColor(toQColor(theme.textSecondary()));
    size_->setColor(toQColor(theme.textPrimary()));
}

void UninstallerOrphanRow::contextMenuEvent(QContextMenuEvent* event) {
    // Accepting stops the event here, so it does not go on to the parent widgets.
    event->accept();
    // menu_ is a QPointer and turns null once its menu is deleted, so this reaches only a menu
    // that still exists.
    if (menu_ != nullptr) {
        menu_->close();
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Passing the row as context ties the connection to its lifetime: once the row is destroyed,
    // the action can no longer call into it.
    menu->addAction(qs(loc("cleanerWindow.ignoreAlways")), this, [this] {
        if (actions_.ignore) {
            // The list may drop this row from inside the action.
            const auto ignore = actions_.ignore;
            ignore();
        }
    });
    menu_ = menu;
    // popup returns at once, unlike exec, so no nested event loop runs inside this handler. The
    // choice arrives later through the action above.
    menu->popup(event->globalPos());
}
