/*
 * Lays out one row when the header is built and afterwards changes its text blocks in place. A
 * column with title and subtitle takes the free width, while the count and summary sit in a
 * trailing widget of fixed size. The blocks themselves hold the title, subtitle and summary; the
 * count is also kept as a number, from which its text is made. A new count or summary renews the
 * trailing widget's accessible name, and a theme change recolours the four blocks.
 */
#include "Features/MainWindow/Views/Connections/HubPageHeader.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr TavrinTextStyle countStyle{15.5, TavrinFontWeight::semibold, TavrinFontDesign::standard, true};

} // namespace

HubPageHeader::HubPageHeader(const QString& title, const QString& subtitle, int count, const QString& summary,
                             QWidget* parent)
    : QWidget(parent), count_(count) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_ = new PlainTextBlock(title, TavrinTextStyle::title1, theme.textPrimary(), this);
    subtitle_ = new PlainTextBlock(subtitle, TavrinTextStyle::body, theme.textSecondary(), this);
    // The subtitle takes the width the row leaves and grows downwards.
    subtitle_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // The title keeps its hint height, so extra height goes to the subtitle.
    title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);

    // A widget rather than a bare layout, so that the pair can carry one accessible name.
    trailing_ = new QWidget(this);
    trailing_->setObjectName(QStringLiteral("hubPageHeaderTrailing"));
    // countText() reads count_, which the initializer list has already set.
    count_text_ = new PlainTextBlock(countText(), countStyle, theme.textPrimary(), trailing_);
    summary_ = new PlainTextBlock(summary, TavrinTextStyle::body, theme.textSecondary(), trailing_);
    for (PlainTextBlock* block : {count_text_, summary_}) {
        block->setLineLimit(1);
        block->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    auto* pair = new QHBoxLayout(trailing_);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(4);
    pair->addWidget(count_text_, 0, Qt::AlignBottom);
    pair->addWidget(summary_, 0, Qt::AlignBottom);
    trailing_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // Stretch 1 against the trailing widget's 0 gives the texts all the spare width.
    row->addLayout(texts, 1);
    // 16 + 12 + 16: the least room between the texts and the count.
    row->addSpacing(12);
    row->addWidget(trailing_, 0, Qt::AlignBottom);

    // Reads summary_, so it must come after both trailing blocks exist.
    updateAccessibleName();
    // Subscribed last, when the four blocks that applyTheme() touches are in place. The changes
    // are bit flags; those without the theme bit are ignored.
    theme_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
}

HubPageHeader::~HubPageHeader() = default;

void HubPageHeader::setTitle(const QString& title) {
    title_->setText(title);
}

void HubPageHeader::setSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
}

void HubPageHeader::setCount(int count) {
    if (count == count_) {
        return;
    }
    // Stored before the text is made, since countText() formats count_.
    count_ = count;
    count_text_->setText(countText());
    updateAccessibleName();
}

void HubPageHeader::setSummary(const QString& summary) {
    if (summary == summary_->text()) {
        return;
    }
    summary_->setText(summary);
    updateAccessibleName();
}

QString HubPageHeader::title() const {
    return title_->text();
}

QString HubPageHeader::subtitle() const {
    return subtitle_->text();
}

QString HubPageHeader::countText() const {
    // Plain digits without group separators: 1200 gives "1200".
    return QString::number(count_);
}

QString HubPageHeader::summary() const {
    return summary_->text();
}

void HubPageHeader::applyTheme() {
    // The colour of each block repeats the constructor's choice, so a change to one must be made
    // in both.
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(theme.textPrimary());
    subtitle_->setColor(theme.textSecondary());
    count_text_->setColor(theme.textPrimary());
    summary_->setColor(theme.textSecondary());
}

// The count and its summary are read as one phrase.
void HubPageHeader::updateAccessibleName() {
    trailing_->setAccessibleName(countText() + QLatin1Char(' ') + summary_->text());
}
