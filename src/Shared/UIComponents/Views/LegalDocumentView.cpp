#include "Shared/UIComponents/Views/LegalDocumentView.h"

#include "Core/Architecture/TavrinResources.h"
#include "Core/Localization/LocalizationManager.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/LegalDocumentLayout.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The panel's border is drawn over the text, as a frame around it.
class PanelBorder final : public QWidget {
public:
    explicit PanelBorder(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ControlPainting::strokeInside(painter, QRectF(rect()), LegalDocumentLayout::kCornerRadius,
                                      LegalDocumentLayout::kBorderWidth,
                                      toQColor(ViewEnvironment::theme(this).hairline()));
    }
};

// Inside a paragraph a line break stays a line break, not a new block.
QString asBlockText(const std::string& text) {
    QString out = QString::fromStdString(text);
    out.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    return out;
}

} // namespace

LegalDocumentView::LegalDocumentView(LegalDocument document, LocalizationManager& localization,
                                     std::shared_ptr<const platform::Bundle> resources, QWidget* parent)
    : QWidget(parent), document_(document), localization_(localization),
      resources_(resources ? std::move(resources) : TavrinResources::tavrinResources()),
      text_(new QTextEdit(this)), border_(new PanelBorder(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    text_->setReadOnly(true);
    text_->setAcceptRichText(false);
    text_->setUndoRedoEnabled(false);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text_->setLineWrapMode(QTextEdit::WidgetWidth);
    // The panel paints the ground; the text area stays clear over it.
    text_->viewport()->setAutoFillBackground(false);
    // The inset belongs to the document, so it scrolls with the text.
    text_->document()->setDocumentMargin(LegalDocumentLayout::kInset);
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
            reload();
        }
        update();
    });
}

LegalDocumentView::~LegalDocumentView() = default;

void LegalDocumentView::reload() {
    const auto blocks = resources_ ? LegalDocumentLayout::load(document_, language_, *resources_)
                                   : std::vector<LegalDocumentLayout::StyledBlock>{};
    blockCount_ = static_cast<int>(blocks.size());
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QTextDocument* doc = text_->document();
    doc->clear();
    QTextCursor cursor(doc);
    bool first = true;
    for (const auto& block : blocks) {
        QTextBlockFormat blockFormat;
        blockFormat.setTopMargin(block.spaceAbove);
        QTextCharFormat charFormat;
        charFormat.setFont(tavrinFont(this, block.style));
        charFormat.setForeground(toQColor(
            block.ink == LegalDocumentLayout::Ink::primary ? theme.textPrimary() : theme.textSecondary()));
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
    text_->moveCursor(QTextCursor::Start);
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
    border_->setGeometry(rect());
}
