/*
 * Shows a result text beside a symbol, with an undo button at the end of the row. The message and
 * the undo offer are set by separate calls that do not affect each other. The warning flag selects
 * both the symbol and the colour shared by symbol and text, so applyTheme reads it again whenever
 * it runs.
 */
#include "Features/Cleaner/Uninstaller/Views/UninstallerMessageLine.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QHBoxLayout>

namespace Layout = UninstallerScreenLayout;

UninstallerMessageLine::UninstallerMessageLine(std::function<void()> undo, QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(static_cast<int>(Layout::kMessageSpacing));
    auto* label = new QHBoxLayout;
    label->setSpacing(6);
    // This symbol has to match the initial false of isWarning_, since setMessage changes the
    // symbol only when the flag changes.
    symbol_ = new SymbolImage(QStringLiteral("checkmark.circle.fill"), this);
    symbol_->setPointSize(TavrinTextStyle::calloutStrong.size + 1);
    text_ = new PlainTextBlock({}, TavrinTextStyle::calloutStrong, {}, this);
    text_->setObjectName(QStringLiteral("uninstallerMessageText"));
    label->addWidget(symbol_, 0, Qt::AlignVCenter);
    label->addWidget(text_, 1, Qt::AlignVCenter);
    row->addLayout(label, 1);
    undo_ = new TavrinSecondaryButton(QString::fromStdString(loc("uninstaller.undo")),
                                      QStringLiteral("arrow.uturn.backward"), false, false,
                                      Layout::kUndoHeight, std::move(undo), this);
    undo_->setObjectName(QStringLiteral("uninstallerUndo"));
    undo_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Hidden explicitly, so that showing the line does not bring the button up before setUndo
    // offers it.
    undo_->hide();
    row->addWidget(undo_, 0, Qt::AlignVCenter);
    // Repaints on every environment change, without looking at which one it was.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); });
    applyTheme();
}

UninstallerMessageLine::~UninstallerMessageLine() = default;

// The text is replaced on each call, the symbol and colour only when the kind changes. Two
// warnings in a row change just the text; a success after them brings back the check mark and the
// success colour.
void UninstallerMessageLine::setMessage(const QString& text, bool isWarning) {
    text_->setText(text);
    if (isWarning != isWarning_) {
        isWarning_ = isWarning;
        symbol_->setSystemName(isWarning ? QStringLiteral("exclamationmark.triangle.fill")
                                         : QStringLiteral("checkmark.circle.fill"));
        applyTheme();
    }
}

void UninstallerMessageLine::setUndo(bool offered, bool enabled) {
    undo_->setVisible(offered);
    undo_->setEnabled(enabled);
}

QString UninstallerMessageLine::text() const {
    return text_->text();
}

// Relies on isWarning_ being up to date, which is why setMessage stores the flag before calling
// this.
void UninstallerMessageLine::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const TavrinRGB color = isWarning_ ? theme.warningText() : theme.successText();
    symbol_->setColor(toQColor(color));
    text_->setColor(color);
}
