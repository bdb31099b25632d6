/*
 * Fills a fixed-width card from one stored Card value. The constructor builds the header, the
 * ring, three legend rows and the note once; setCard() then replaces the value and apply() pushes
 * it into those widgets. Colours take a path of their own: applyTheme() runs at construction and
 * on a theme change, and reads nothing from the card. Both paths dereference the child pointers,
 * so the widgets must exist before either one runs.
 */
#include "Features/Cleaner/Views/CleanerDiskCard.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Views/CleanerDiskRing.h"
#include "Features/Cleaner/Views/CleanerLegendRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr double kPadding = 20;
constexpr int kSpacing = 16;
constexpr int kLegendSpacing = 8;
constexpr int kMinimumGap = 8;

constexpr TavrinTextStyle kSizeStyle{TavrinTextStyle::callout.size, TavrinTextStyle::callout.weight,
                                     TavrinTextStyle::callout.design, true};
constexpr TavrinTextStyle kValueStyle{TavrinTextStyle::bodyStrong.size, TavrinTextStyle::bodyStrong.weight,
                                      TavrinTextStyle::bodyStrong.design, true};

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

CleanerDiskCard::CleanerDiskCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cleanerDiskCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(kWidth);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    title_ = new PlainTextBlock({}, TavrinTextStyle::calloutStrong, {});
    title_->setLineLimit(1);
    // Ignored drops the title's natural width from the layout, so a long title gives way instead
    // of pushing the size text out of the fixed card width; the stretch of 1 then hands it
    // whatever room is left.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(title_, 1, Qt::AlignVCenter);
    header->addSpacing(kMinimumGap);
    size_ = new PlainTextBlock({}, kSizeStyle, {});
    size_->setLineLimit(1);
    size_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    header->addWidget(size_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    ring_ = new CleanerDiskRing;
    ring_->setFixedSize(kRingSide, kRingSide);
    column->addWidget(ring_, 0, Qt::AlignHCenter);

    auto* legend = new QVBoxLayout;
    legend->setContentsMargins(0, 0, 0, 0);
    legend->setSpacing(kLegendSpacing);
    // The indices are a contract with apply(), which writes the used, freeable and free values to
    // 0, 1 and 2, and with the callers of legendRow().
    legend_[0] = new CleanerLegendRow(CleanerLegendRow::Swatch::used, qs(loc("cleaner.legend.used")),
                                      TavrinTextStyle::body, kValueStyle);
    legend_[1] =
        new CleanerLegendRow(CleanerLegendRow::Swatch::accent, qs(loc("cleaner.simple.legend.freeable")),
                             TavrinTextStyle::body, kValueStyle);
    legend_[2] = new CleanerLegendRow(CleanerLegendRow::Swatch::free, qs(loc("cleaner.legend.free")),
                                      TavrinTextStyle::body, kValueStyle);
    for (auto* row : legend_) {
        legend->addWidget(row);
    }
    column->addLayout(legend);

    scope_ = new PlainTextBlock(qs(loc("cleaner.simple.scope")), TavrinTextStyle::callout, {});
    column->addWidget(scope_);
    // The card takes the height the page gives it; its content keeps to the top.
    column->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TavrinPageCard(kPadding, content, this));

    // The ring is not covered by applyTheme(), since it subscribes to the environment itself; the
    // legend rows are, so they rely on this call.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    applyTheme();
    // Shows the default-constructed card until setCard() brings another, so the widgets hold a
    // consistent state from the start.
    apply();
}

CleanerDiskCard::~CleanerDiskCard() = default;

void CleanerDiskCard::setCard(const CleanerDiskCardRules::Card& card) {
    if (applied_ && card == card_) {
        return;
    }
    card_ = card;
    apply();
}

void CleanerDiskCard::apply() {
    applied_ = true;
    title_->setText(qs(card_.title));
    // Without a size the text is emptied as well as hidden, so no earlier reading stays in the
    // label.
    size_->setText(qs(card_.size.value_or(std::string())));
    size_->setVisible(card_.size.has_value());
    // The ring gets a copy because the stroke width belongs to this view: whatever lineWidth the
    // card carries is replaced by 18, while card() still returns the value as it was set.
    CleanerRingInputs inputs = card_.ring;
    inputs.lineWidth = kRingLineWidth;
    ring_->setInputs(std::move(inputs));
    legend_[0]->setValue(card_.used, false);
    // The freeable row alone can be accented; the other two pass a fixed false.
    legend_[1]->setValue(card_.freeable, card_.freeableIsAccent);
    legend_[2]->setValue(card_.free, false);
}

void CleanerDiskCard::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(theme.textSecondary());
    size_->setColor(theme.textTertiary());
    scope_->setColor(theme.textTertiary());
    for (auto* row : legend_) {
        row->applyTheme();
    }
}
