/*
 * Builds the whole preview in one pass when the pane is constructed. build() stacks a header, a
 * scrolling content block, the facts and the buttons in one content widget, then hands that to a
 * page card. Without an entry it stops early at a single centred line, and the pointers to the
 * other pieces stay null. contentBlock() chooses widgets by content type and records their texts
 * in order, while fact() records each label and value beside the row it makes. The button
 * callbacks read the pane's own copy of the entry at click time, and refreshAge() later rewrites
 * the copied-at value in place.
 */
#include "Features/Clipboard/Views/ClipboardPreviewPane.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/Models/ClipboardTime.h"
#include "Features/Clipboard/ViewModels/ClipboardEntryText.h"
#include "Features/Clipboard/ViewModels/ClipboardLinkText.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Shared/Utilities/UnicodeText.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {

// fromStdString decodes the bytes as UTF-8, so text outside ASCII comes through intact.
QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// Text the user can select with the pointer and copy with the desktop's own
// keys: always plain, wrapped at word boundaries or anywhere a long word
// needs, as tall as its lines. Never editable.
class SelectableText final : public QTextEdit {
    Q_OBJECT

public:
    SelectableText(const QString& text, const TavrinTextStyle& style, double lineSpacing, QWidget* parent)
        : QTextEdit(parent), style_(style), lineSpacing_(lineSpacing) {
        setReadOnly(true);
        setAcceptRichText(false);
        // setReadOnly changes these flags too, so they are set after it; selecting by keyboard is
        // added to selecting by mouse, and editing is left out.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFrameShape(QFrame::NoFrame);
        // Neither bar is needed here: the widget grows to the full height of its text, and the
        // ContentArea around it does the scrolling.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
        // With the default margin the text would sit indented against the headline and swatch, and
        // heightForWidth would count the margin as well.
        document()->setDocumentMargin(0);
        setFont(tavrinFont(this, style_));
        setPlainText(text);
        // The spacing is a format of the text's blocks, so it goes on after setPlainText has made
        // them. LineDistanceHeight adds the value between lines: 3 puts 3 more pixels between one
        // line and the next, whatever the font's height.
        if (lineSpacing_ > 0) {
            QTextCursor cursor(document());
            cursor.select(QTextCursor::Document);
            QTextBlockFormat format;
            format.setLineHeight(lineSpacing_, QTextBlockFormat::LineDistanceHeight);
            cursor.mergeBlockFormat(format);
        }
    }

    void setColor(const TavrinRGB& color) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Text, toQColor(color));
        // Base is the fill behind the text; transparent lets the card or the code plate show
        // through.
        palette.setColor(QPalette::Base, Qt::transparent);
        setPalette(palette);
    }

    bool hasHeightForWidth() const override { return true; }
    // Lays the document out at the given width and rounds its height up, so that the last line is
    // not cut: 50.2 becomes 51. The width is held at 1 or more because a negative text width tells
    // the document not to wrap. Although const, the call leaves the document at that width.
    int heightForWidth(int width) const override {
        document()->setTextWidth(std::max(1, width));
        return static_cast<int>(std::ceil(document()->size().height()));
    }
    // Measures at the present width, or at 200 while the widget has none.
    QSize sizeHint() const override { return {200, heightForWidth(width() > 0 ? width() : 200)}; }
    QSize minimumSizeHint() const override { return {40, 16}; }

protected:
    // A new width wraps the text anew and so needs a new height. setFixedHeight can bring another
    // resize event, but the width is then the same, the wanted height equals the actual one, and
    // the chain ends.
    void resizeEvent(QResizeEvent* event) override {
        QTextEdit::resizeEvent(event);
        const int wanted = heightForWidth(width());
        if (wanted != height()) {
            setFixedHeight(wanted);
        }
    }

private:
    TavrinTextStyle style_;
    double lineSpacing_;
};

// A rounded plate behind its content: the colour swatch and the code block.
class Plate final : public QWidget {
    Q_OBJECT

public:
    Plate(std::optional<TavrinRGB> fill, double radius, bool strokes, QWidget* parent)
        : QWidget(parent), fill_(fill), radius_(radius), strokes_(strokes) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const TavrinTheme theme = ViewEnvironment::theme(this);
        painter.setPen(Qt::NoPen);
        // A plate without a fill of its own takes the theme's control colour, looked up at each
        // paint.
        painter.setBrush(toQColor(fill_.value_or(theme.control())));
        painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
        if (strokes_) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(toQColor(theme.strongLine()), 1));
            // A 1 wide pen is centred on its path, so the path is moved in by half. On a plate 100
            // wide it runs from 0.5 to 99.5 and the line covers 0 to 1 and 99 to 100, fully
            // inside. The radius shrinks by the same half, 12 to 11.5, to stay parallel to the
            // fill's corner.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_ - 0.5,
                                    radius_ - 0.5);
        }
    }

private:
    std::optional<TavrinRGB> fill_;
    double radius_;
    bool strokes_;
};

// One fact row, read as one element: "label value".
class FactRow final : public QWidget {
    Q_OBJECT

public:
    FactRow(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
        installAccessibleInterface<
            FactRow, CombinedAccessible<FactRow, &FactRow::spokenLabel, QAccessible::StaticText>>();
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        const TavrinTheme theme = ViewEnvironment::theme(parent);
        label_ = new PlainTextBlock(label, TavrinTextStyle::callout, theme.textSecondary(), this);
        value_ = new PlainTextBlock(value, TavrinTextStyle::callout, theme.textPrimary(), this);
        label_->setLineLimit(1);
        value_->setLineLimit(1);
        layout->addWidget(label_, 0, Qt::AlignVCenter);
        // The stretch pushes the value to the right edge; the fixed 8 keeps the two texts apart
        // when the row is too narrow for the stretch to have any width.
        layout->addSpacing(8);
        layout->addStretch(1);
        layout->addWidget(value_, 0, Qt::AlignVCenter);
    }
    // Put together from the two blocks when asked, so it includes a value changed later through
    // setValue.
    QString spokenLabel() const { return label_->text() + QLatin1Char(' ') + value_->text(); }
    void setValue(const QString& value) { value_->setText(value); }
    void applyTheme(const TavrinTheme& theme) {
        label_->setColor(theme.textSecondary());
        value_->setColor(theme.textPrimary());
    }

private:
    PlainTextBlock* label_;
    PlainTextBlock* value_;
};

// The content area: as tall as its block up to the room there is; beyond
// that it scrolls.
class ContentArea final : public QScrollArea {
    Q_OBJECT

public:
    explicit ContentArea(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        // The block is given the viewport's width, so its text wraps. Without this it would keep
        // its own width, and with the horizontal bar off the overhang would have no scroll bar.
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Maximum makes the size hint the upper limit: the area may shrink and scroll, but does
        // not grow past its block.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
    }
    // The height is the block's at the current viewport width. If the block needs 600 the hint is
    // 600; if the pane has only 300 to give, the area becomes 300 high and the rest is scrolled
    // to. An area without a block asks for no height.
    QSize sizeHint() const override {
        const int w = std::max(1, viewport()->width());
        const int h = widget() == nullptr             ? 0
                      : widget()->hasHeightForWidth() ? widget()->heightForWidth(w)
                                                      : widget()->sizeHint().height();
        return {w, h};
    }
    QSize minimumSizeHint() const override { return {40, 40}; }
};

} // namespace

// The entry is copied into the pane, so the caller's object need not outlive this call.
ClipboardPreviewPane::ClipboardPreviewPane(const std::optional<TextItem>& item, ItemAction onCopy,
                                           ItemAction onTogglePin, ItemAction onDelete,
                                           OpenAddress openAddress, QWidget* parent)
    : QWidget(parent), item_(item), onCopy_(std::move(onCopy)), onTogglePin_(std::move(onTogglePin)),
      onDelete_(std::move(onDelete)), openAddress_(std::move(openAddress)) {
    build();
}

ClipboardPreviewPane::~ClipboardPreviewPane() = default;

void ClipboardPreviewPane::build() {
    auto* content = new QWidget;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Read from the pane, since the content widget has no parent until it is handed to the card at
    // the end.
    const TavrinTheme theme = ViewEnvironment::theme(this);

    // Nothing selected: the equal stretches above and below hold the one line in the middle. This
    // path must return before the entry is dereferenced.
    if (!item_) {
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        pickOne_ = new PlainTextBlock(qText(loc("clipboard.page.pickOne")), TavrinTextStyle::body,
                                      theme.textSecondary(), content);
        pickOne_->setAlignment(Qt::AlignHCenter);
        layout->addStretch(1);
        layout->addWidget(pickOne_);
        layout->addStretch(1);
        card_ = new TavrinPageCard(20, content, this);
        outer->addWidget(card_);
        environment_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
            pickOne_->setColor(ViewEnvironment::theme(this).textSecondary());
        }));
        return;
    }

    const TextItem& item = *item_;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    // 1. Header.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    eyebrow_ =
        new TavrinEyebrow(qText(ClipboardEntryText::localizedLabel(item.contentType)), std::nullopt, content);
    header->addWidget(eyebrow_, 0, Qt::AlignVCenter);
    header->addSpacing(8);
    header->addStretch(1);
    // The label exists only for a pinned entry; showsPinnedLabel() answers by whether this pointer
    // is set.
    if (item.isPinned) {
        pinned_ = new QWidget(content);
        auto* pinnedLayout = new QHBoxLayout(pinned_);
        pinnedLayout->setContentsMargins(0, 0, 0, 0);
        pinnedLayout->setSpacing(4);
        auto* symbol = new SymbolImage(QStringLiteral("pin.fill"), pinned_);
        symbol->setPointSize(11);
        symbol->setColor(toQColor(theme.accentText()));
        auto* text = new PlainTextBlock(qText(loc("clipboard.page.pinned")), TavrinTextStyle::callout,
                                        theme.accentText(), pinned_);
        text->setLineLimit(1);
        pinnedLayout->addWidget(symbol, 0, Qt::AlignVCenter);
        pinnedLayout->addWidget(text, 0, Qt::AlignVCenter);
        header->addWidget(pinned_, 0, Qt::AlignVCenter);
    }
    layout->addLayout(header);

    // 2. Content, scrolling only when it does not fit.
    scroll_ = new ContentArea(content);
    // setWidget makes the area the block's owner and turns the block's background fill on, so the
    // fill can only be switched off after this call.
    scroll_->setWidget(contentBlock());
    // The area would paint the block in the toolkit's window colour.
    scroll_->widget()->setAutoFillBackground(false);
    layout->addWidget(scroll_);

    // 3. Facts.
    auto* facts = new QVBoxLayout;
    facts->setSpacing(8);
    // This must be the first call to fact(): refreshAge() takes the front of facts_ to be the
    // copied-at value.
    copiedAt_ = fact(qText(loc("clipboard.page.copiedAt")),
                     qText(ClipboardTime::relative(item.timestamp, ViewTiming::clock().now())));
    facts->addWidget(copiedAt_);
    facts->addWidget(fact(qText(loc("clipboard.page.size")), qText(ClipboardEntryText::sizeValue(item))));
    layout->addLayout(facts);

    // 4. Copy.
    copy_ = new TavrinPrimaryButton(
        qText(loc("clipboard.copy")), QStringLiteral("doc.on.doc"), false, true, 38.0,
        [this] {
            // Callback and entry are copied to the stack before the call, because the action may
            // lead to the pane being replaced, and its members would go while the action still
            // uses them. The pin and delete buttons do the same. An empty callback makes the click
            // do nothing.
            if (onCopy_ && item_) {
                const auto action = onCopy_;
                const TextItem entry = *item_;
                action(entry);
            }
        },
        content);
    layout->addWidget(copy_);

    // 5. The action row.
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // paneActions decides which buttons there are and in what order; the switch only ties each
    // kind to its callback.
    for (const auto& action : ClipboardEntryText::paneActions(item)) {
        std::function<void()> run;
        switch (action.kind) {
        case ClipboardEntryText::PaneAction::Kind::openInBrowser:
            run = [this] {
                // The address is worked out at the click and comes from safeURL(), not from the
                // raw content. When that yields nothing, the click has no effect.
                if (const auto url = item_ ? item_->safeURL() : std::nullopt; url && openAddress_) {
                    openAddress_(url->text);
                }
            };
            break;
        case ClipboardEntryText::PaneAction::Kind::togglePin:
            run = [this] {
                if (onTogglePin_ && item_) {
                    const auto act = onTogglePin_;
                    const TextItem entry = *item_;
                    act(entry);
                }
            };
            break;
        case ClipboardEntryText::PaneAction::Kind::remove:
            run = [this] {
                if (onDelete_ && item_) {
                    const auto act = onDelete_;
                    const TextItem entry = *item_;
                    act(entry);
                }
            };
            break;
        }
        auto* button = new TavrinSecondaryButton(qText(action.title), std::nullopt, action.isDestructive,
                                                 true, std::nullopt, std::move(run), content);
        actions_.push_back(button);
        // Equal stretch factors share the row's width evenly among the buttons.
        row->addWidget(button, 1);
    }
    layout->addLayout(row);

    // 6. Whatever room is left stays below the pieces.
    layout->addStretch(1);

    card_ = new TavrinPageCard(20, content, this);
    outer->addWidget(card_);
}

// Needs an entry, as item_ is dereferenced unchecked; build() calls it only after its own check.
// The block is returned without a parent, and the caller has to give it one.
QWidget* ClipboardPreviewPane::contentBlock() {
    const TextItem& item = *item_;
    const TavrinTheme theme = ViewEnvironment::theme(this);
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    // Makes one selectable text and records it for contentTexts(). Texts must therefore be made in
    // the order in which they are shown.
    auto selectable = [&](const QString& text, const TavrinTextStyle& style, const TavrinRGB& color,
                          double lineSpacing, QWidget* parent) {
        auto* view = new SelectableText(text, style, lineSpacing, parent);
        view->setColor(color);
        contentTexts_.push_back(view);
        return view;
    };

    switch (item.contentType) {
    case TextContentType::url: {
        layout->setSpacing(6);
        // The headline is a PlainTextBlock made outside the helper, so it is recorded by hand,
        // ahead of the full address. A link thus yields two texts, the other kinds one.
        auto* domain = new PlainTextBlock(qText(ClipboardLinkText::parts(item.content).domain),
                                          TavrinTextStyle::display(20), theme.textPrimary(), block);
        contentTexts_.push_back(domain);
        layout->addWidget(domain);
        layout->addWidget(
            selectable(qText(item.content), TavrinTextStyle::code, theme.textSecondary(), 0, block));
        break;
    }
    case TextContentType::hexColor: {
        layout->setSpacing(12);
        // Kept for swatchColor(). If the content gives no colour this stays empty, and the plate
        // falls back to the theme's control colour.
        swatch_ = item.parsedColor();
        auto* swatch = new Plate(swatch_, 12, true, block);
        swatch->setFixedHeight(140);
        layout->addWidget(swatch);
        // Whitespace around the colour code is dropped for display only; the copy button still
        // passes on the entry unchanged.
        layout->addWidget(selectable(qText(UnicodeText::trimmed(item.content)),
                                     TavrinTextStyle::metricOf(20, TavrinFontWeight::semibold),
                                     theme.textPrimary(), 0, block));
        break;
    }
    case TextContentType::codeOrScript: {
        auto* plate = new Plate(std::nullopt, 9, false, block);
        auto* plateLayout = new QVBoxLayout(plate);
        plateLayout->setContentsMargins(12, 12, 12, 12);
        plateLayout->addWidget(
            selectable(qText(item.content), TavrinTextStyle::code, theme.textPrimary(), 0, plate));
        layout->addWidget(plate);
        break;
    }
    case TextContentType::email:
    case TextContentType::plain:
        layout->addWidget(selectable(qText(item.content),
                                     TavrinTextStyle::system(15, TavrinFontWeight::regular),
                                     theme.textPrimary(), 3, block));
        break;
    }
    // Takes up spare height, so the texts stay at the top if the block is given more than it
    // needs.
    layout->addStretch(1);
    return block;
}

// Records the pair and makes its row together, so facts() matches what is shown. The pane is the
// row's parent only at first; the content's layout adopts the row when the facts are added to it.
QWidget* ClipboardPreviewPane::fact(const QString& label, const QString& value) {
    facts_.emplace_back(label, value);
    return new FactRow(label, value, this);
}

// Does nothing in a pane without an entry. Otherwise the new wording is compared with the recorded
// one, and the record and the row are changed together only when they differ. The cast holds
// because copiedAt_ comes from fact(), which makes a FactRow.
void ClipboardPreviewPane::refreshAge(double now) {
    if (!item_ || copiedAt_ == nullptr || facts_.empty()) {
        return;
    }
    const QString age = qText(ClipboardTime::relative(item_->timestamp, now));
    if (age != facts_.front().second) {
        facts_.front().second = age;
        static_cast<FactRow*>(copiedAt_)->setValue(age);
    }
}

// Empty when the pane has no entry, since no eyebrow was made.
QString ClipboardPreviewPane::headerLabel() const {
    return eyebrow_ == nullptr ? QString() : eyebrow_->text();
}

// The list mixes two widget types without a common way to read their text, so each one is tried as
// a headline block first and then as a selectable text.
QStringList ClipboardPreviewPane::contentTexts() const {
    QStringList texts;
    for (QWidget* view : contentTexts_) {
        if (auto* block = dynamic_cast<PlainTextBlock*>(view)) {
            texts << block->text();
        } else if (auto* edit = dynamic_cast<QTextEdit*>(view)) {
            texts << edit->toPlainText();
        }
    }
    return texts;
}

std::vector<std::pair<QString, QString>> ClipboardPreviewPane::facts() const {
    return facts_;
}

#include "ClipboardPreviewPane.moc"
