/*
 * Sets a symbol beside a block of text and keeps both in step with the theme and the text scale.
 * Everything that depends on the environment is set in applyEnvironment(), which the constructor
 * runs once the two children exist and the subscription runs again on a change.
 */
#include "Features/Tray/Hub/Views/TrayNoteLabel.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>

namespace {

constexpr int kSpacing = 6;

} // namespace

TrayNoteLabel::TrayNoteLabel(const QString& systemImage, const QString& title, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("trayNoteLabel"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    icon_ = new SymbolImage(systemImage, this);
    title_ = new PlainTextBlock(title, TavrinTextStyle::callout, {}, this);
    title_->setObjectName(QStringLiteral("trayNoteLabelTitle"));
    row->addWidget(icon_, 0, Qt::AlignTop);
    // The stretch of 1 gives the text all the width the symbol leaves.
    row->addWidget(title_, 1, Qt::AlignTop);
    applyEnvironment();
    // The kind of change is ignored, as colour, symbol size and line height are all set again
    // together.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyEnvironment(); });
}

TrayNoteLabel::~TrayNoteLabel() = default;

void TrayNoteLabel::applyEnvironment() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(theme.textTertiary());
    icon_->setColor(toQColor(theme.textTertiary()));
    icon_->setPointSize(TavrinTextStyle::callout.scaledSize(ViewEnvironment::textScale(this)));
    // As high as the text's first line, so the symbol sits on that line.
    const QFontMetricsF metrics(tavrinFont(this, TavrinTextStyle::callout));
    // Rounded up, since a plain cast would cut the line short: a height of 15.2 gives 16, not 15.
    icon_->setFixedHeight(static_cast<int>(std::ceil(metrics.height())));
}
