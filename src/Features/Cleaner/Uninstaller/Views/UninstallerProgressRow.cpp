/*
 * Puts a spinner and a single line of text side by side and recolours the text whenever the view
 * environment reports a change. The text block holds the string itself, so reading the row's text
 * gives back what the block has, and no second copy can drift from it.
 */
#include "Features/Cleaner/Uninstaller/Views/UninstallerProgressRow.h"

#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenLayout.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerSpinner.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>

namespace Layout = UninstallerScreenLayout;

UninstallerProgressRow::UninstallerProgressRow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setMinimumHeight(static_cast<int>(Layout::kProgressMinimumHeight));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(static_cast<int>(Layout::kProgressSpacing));
    spinner_ = new UninstallerSpinner(this);
    text_ = new PlainTextBlock({}, TavrinTextStyle::bodyMedium, {}, this);
    text_->setObjectName(QStringLiteral("uninstallerProgressText"));
    text_->setLineLimit(1);
    row->addWidget(spinner_, 0, Qt::AlignVCenter);
    // Stretch 1 against the spinner's 0 gives the text all the spare width and leaves the spinner
    // at its fixed size.
    row->addWidget(text_, 1, Qt::AlignVCenter);
    // The callback runs on whatever kind of change is reported; the direct call after it sets the
    // first colour without waiting for one.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); });
    applyTheme();
}

UninstallerProgressRow::~UninstallerProgressRow() = default;

void UninstallerProgressRow::setText(const QString& text) {
    text_->setText(text);
}

QString UninstallerProgressRow::text() const {
    return text_->text();
}

void UninstallerProgressRow::applyTheme() {
    text_->setColor(ViewEnvironment::theme(this).textSecondary());
}
