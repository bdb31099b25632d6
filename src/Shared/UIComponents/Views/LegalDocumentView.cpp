#include "Shared/UIComponents/Views/LegalDocumentView.h"

#include "Core/Architecture/TavrinResources.h"
#include "Core/Localization/LocalizationManager.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/LegalDocumentLayout.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWheelEvent>

namespace {

// The panel's border is drawn over the text, as a frame around it. While
// the text has the keyboard focus the frame is the accent ring the controls
// show, so a user moving with Tab sees they are on the document.
class PanelBorder final : public QWidget {
    Q_OBJECT

public:
    PanelBorder(QWidget* text, QWidget* parent) : QWidget(parent), text_(text) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        text_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == text_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            update();
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const TavrinTheme theme = ViewEnvironment::theme(this);
        if (text_->hasFocus()) {
            ControlPainting::strokeInside(painter, QRectF(rect()), LegalDocumentLayout::kCornerRadius,
                                          kFocusRingWidth, toQColor(theme.accent()));
            return;
        }
        ControlPainting::strokeInside(painter, QRectF(rect()), LegalDocumentLayout::kCornerRadius,
                                      LegalDocumentLayout::kBorderWidth, toQColor(theme.hairline()));
    }

private:
    // As wide as the buttons' ring.
    static constexpr double kFocusRingWidth = 2;
    QWidget* text_;
};

// The panel's scroll bar: a thin rounded thumb on a clear track, inside the
// rounded shape. It shows and drives the text area's own bar, which stays
// hidden and goes on doing the scrolling (wheel, keys, selection drags), so
// the two never disagree.
class PanelScrollBar final : public QWidget {
    Q_OBJECT

public:
    PanelScrollBar(QScrollBar* source, QWidget* parent) : QWidget(parent), source_(source) {
        QObject::connect(source_, &QAbstractSlider::valueChanged, this, [this] { update(); });
        QObject::connect(source_, &QAbstractSlider::rangeChanged, this, [this] { follow(); });
        follow();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!scrolls()) {
            return;
        }
        const auto span = thumb();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Whatever the panel's size, the bar never reaches past its shape.
        painter.setClipPath(
            ControlPainting::roundedShape(QRectF(parentWidget()->rect()), LegalDocumentLayout::kCornerRadius)
                .translated(-QPointF(pos())));
        const TavrinTheme theme = ViewEnvironment::theme(this);
        const QRectF rect((width() - LegalDocumentLayout::kScrollThumbWidth) / 2, span.offset,
                          LegalDocumentLayout::kScrollThumbWidth, span.length);
        painter.fillPath(ControlPainting::roundedShape(rect, LegalDocumentLayout::kScrollThumbWidth / 2),
                         toQColor(dragging_ ? theme.textSecondary() : theme.textTertiary()));
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !scrolls()) {
            QWidget::mousePressEvent(event);
            return;
        }
        event->accept();
        const auto span = thumb();
        const double y = event->position().y();
        if (y >= span.offset && y < span.offset + span.length) {
            dragging_ = true;
            grab_ = y - span.offset;
            source_->setSliderDown(true);
            update();
        } else {
            source_->triggerAction(y < span.offset ? QAbstractSlider::SliderPageStepSub
                                                   : QAbstractSlider::SliderPageStepAdd);
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!dragging_) {
            QWidget::mouseMoveEvent(event);
            return;
        }
        event->accept();
        source_->setSliderPosition(LegalDocumentLayout::valueAtThumbOffset(
            height(), thumb().length, source_->minimum(), source_->maximum(), event->position().y() - grab_));
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !dragging_) {
            QWidget::mouseReleaseEvent(event);
            return;
        }
        event->accept();
        dragging_ = false;
        source_->setSliderDown(false);
        update();
    }

    void wheelEvent(QWheelEvent* event) override { QCoreApplication::sendEvent(source_, event); }

private:
    bool scrolls() const { return source_->maximum() > source_->minimum(); }

    LegalDocumentLayout::ThumbSpan thumb() const {
        return LegalDocumentLayout::thumbSpan(height(), source_->minimum(), source_->maximum(),
                                              source_->pageStep(), source_->value());
    }

    void follow() {
        setVisible(scrolls());
        update();
    }

    QScrollBar* source_;
    bool dragging_ = false;
    double grab_ = 0; // where along the thumb the pointer took hold
};

// Inside a paragraph a line break stays a line break, not a new block.
QString asBlockText(const std::string& text) {
    QString out = QString::fromStdString(text);
    out.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    return out;
}

QRect wholeRect(const platform::Rect& rect) {
    return QRectF(rect.x, rect.y, rect.width, rect.height).toAlignedRect();
}

} // namespace

LegalDocumentView::LegalDocumentView(LegalDocument document, LocalizationManager& localization,
                                     std::shared_ptr<const platform::Bundle> resources, QWidget* parent)
    : QWidget(parent), document_(document), localization_(localization),
      resources_(resources ? std::move(resources) : TavrinResources::tavrinResources()),
      text_(new QTextEdit(this)), scrollBar_(new PanelScrollBar(text_->verticalScrollBar(), this)),
      border_(new PanelBorder(text_, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    text_->setReadOnly(true);
    text_->setAcceptRichText(false);
    text_->setUndoRedoEnabled(false);
    // Selected with the mouse alone: keyboard selection would give the read-only
    // text a caret once focused. Select-all and copy keys still work.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The toolkit's bar would run square down the panel's edge, over its
    // corners and border; the panel shows its own inside the shape.
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setLineWrapMode(QTextEdit::WidgetWidth);
    // The panel paints the ground; the text area stays clear over it.
    text_->viewport()->setAutoFillBackground(false);
    // The inset belongs to the document, so it scrolls with the text.
    text_->document()->setDocumentMargin(LegalDocumentLayout::kInset);
    scrollBar_->raise();
    border_->raise();

    language_ = localization_.effectiveLanguage().get();
    reload();
    languageChanges_ =
        localization_.effectiveLanguage().subscribeChanges([this](const std::string& language) {
            if (language != language_) {
                language_ = language;
                reload();
            }
        });
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            // Only the formats change: the blocks last read are restyled as they are.
            if (shows(blocks_)) {
                restyle(blocks_);
            } else {
                rebuild(blocks_);
            }
        }
        update();
    });
}

LegalDocumentView::~LegalDocumentView() = default;

void LegalDocumentView::reload() {
    blocks_ = resources_ ? LegalDocumentLayout::load(document_, language_, *resources_)
                         : std::vector<LegalDocumentLayout::StyledBlock>{};
    blockCount_ = static_cast<int>(blocks_.size());
    if (shows(blocks_)) {
        restyle(blocks_);
    } else {
        rebuild(blocks_);
    }
}

bool LegalDocumentView::shows(const std::vector<LegalDocumentLayout::StyledBlock>& blocks) const {
    const QTextDocument* doc = text_->document();
    if (blocks.empty()) {
        return doc->isEmpty();
    }
    if (doc->blockCount() != static_cast<int>(blocks.size())) {
        return false;
    }
    QTextBlock shown = doc->begin();
    for (const auto& block : blocks) {
        if (shown.text() != asBlockText(block.text)) {
            return false;
        }
        shown = shown.next();
    }
    return true;
}

void LegalDocumentView::rebuild(const std::vector<LegalDocumentLayout::StyledBlock>& blocks) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QTextDocument* doc = text_->document();
    doc->clear();
    QTextCursor cursor(doc);
    bool first = true;
    for (const auto& block : blocks) {
        const QTextBlockFormat blockFormat = blockFormatOf(block);
        const QTextCharFormat charFormat = charFormatOf(block, theme);
        if (first) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(charFormat);
            first = false;
        } else {
            cursor.insertBlock(blockFormat, charFormat);
        }
        // Inserted as text, never as markup.
        cursor.insertText(asBlockText(block.text), charFormat);
    }
    // Another text is read from its beginning.
    text_->moveCursor(QTextCursor::Start);
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->minimum());
}

void LegalDocumentView::restyle(const std::vector<LegalDocumentLayout::StyledBlock>& blocks) {
    // The same text in new colours or sizes: the reader keeps the selection
    // and the line at the top of the panel, wherever the new sizes move it.
    const QTextCursor top = text_->cursorForPosition(QPoint(0, 0));
    const int topBefore = text_->cursorRect(top).top();
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QTextCursor cursor(text_->document());
    cursor.beginEditBlock();
    QTextBlock shown = text_->document()->begin();
    for (const auto& block : blocks) {
        const QTextCharFormat charFormat = charFormatOf(block, theme);
        cursor.setPosition(shown.position());
        cursor.setBlockFormat(blockFormatOf(block));
        cursor.setBlockCharFormat(charFormat);
        cursor.setPosition(shown.position() + shown.length() - 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(charFormat);
        shown = shown.next();
    }
    cursor.endEditBlock();
    QScrollBar* scroll = text_->verticalScrollBar();
    scroll->setValue(scroll->value() + text_->cursorRect(top).top() - topBefore);
}

QTextBlockFormat LegalDocumentView::blockFormatOf(const LegalDocumentLayout::StyledBlock& block) {
    QTextBlockFormat format;
    format.setTopMargin(block.spaceAbove);
    return format;
}

QTextCharFormat LegalDocumentView::charFormatOf(const LegalDocumentLayout::StyledBlock& block,
                                                const TavrinTheme& theme) const {
    QTextCharFormat format;
    format.setFont(tavrinFont(this, block.style));
    format.setForeground(toQColor(block.ink == LegalDocumentLayout::Ink::primary ? theme.textPrimary()
                                                                                 : theme.textSecondary()));
    return format;
}

void LegalDocumentView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ControlPainting::roundedShape(QRectF(rect()), LegalDocumentLayout::kCornerRadius),
                     toQColor(ViewEnvironment::theme(this).control()));
}

void LegalDocumentView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    text_->setGeometry(rect());
    scrollBar_->setGeometry(wholeRect(LegalDocumentLayout::scrollBarFrame({width() * 1.0, height() * 1.0})));
    border_->setGeometry(rect());
}

#include "LegalDocumentView.moc"
