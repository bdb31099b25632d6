#pragma once

#include "Platform/Published.h"
#include "Shared/Models/LegalDocument.h"
#include "Shared/UIComponents/LegalDocumentLayout.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class LocalizationManager;
struct TavrinTheme;
class QTextEdit;
namespace platform {
class Bundle;
}

// A read-only, scrolling reader for one legal document in the application's
// language, in a framed panel. The text is plain: headings and paragraphs are
// told apart by their formats alone, so nothing in a document is read as
// markup. The file is read when the view is built and when the language
// changes; a theme or text scale change restyles the blocks last read, and
// nothing is read while painting. A
// restyle, or a language change that leaves the text as it was, keeps the
// reader's place and selection; only another text starts at the top. Its
// width and height are the host's. Main thread only; the localization
// manager must outlive the view.
class LegalDocumentView final : public QWidget {
    Q_OBJECT

public:
    // `resources` is the application's resource bundle unless another is given.
    LegalDocumentView(LegalDocument document, LocalizationManager& localization,
                      std::shared_ptr<const platform::Bundle> resources = nullptr, QWidget* parent = nullptr);
    ~LegalDocumentView() override;

    LegalDocument document() const { return document_; }
    // The text area, where the blocks can be selected and copied.
    QTextEdit* textView() const { return text_; }
    // The panel's scroll bar, shown while the text is longer than the panel.
    QWidget* scrollBar() const { return scrollBar_; }
    // How many blocks the document gave when it was last read.
    int blockCount() const { return blockCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reload();
    // Whether the text area holds exactly these blocks' texts.
    bool shows(const std::vector<LegalDocumentLayout::StyledBlock>& blocks) const;
    void rebuild(const std::vector<LegalDocumentLayout::StyledBlock>& blocks);
    void restyle(const std::vector<LegalDocumentLayout::StyledBlock>& blocks);
    static QTextBlockFormat blockFormatOf(const LegalDocumentLayout::StyledBlock& block);
    QTextCharFormat charFormatOf(const LegalDocumentLayout::StyledBlock& block,
                                 const TavrinTheme& theme) const;

    LegalDocument document_;
    LocalizationManager& localization_;
    std::shared_ptr<const platform::Bundle> resources_;
    QTextEdit* text_;
    QWidget* scrollBar_;
    QWidget* border_;
    std::string language_;
    // The blocks last read, kept so a restyle needs no second read.
    std::vector<LegalDocumentLayout::StyledBlock> blocks_;
    int blockCount_ = 0;
    platform::Subscription languageChanges_;
    platform::Subscription environment_;
};
