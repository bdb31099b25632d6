#pragma once

#include "Platform/Published.h"
#include "Shared/Models/LegalDocument.h"

#include <QWidget>
#include <memory>
#include <string>

class LocalizationManager;
class QTextEdit;
namespace platform {
class Bundle;
}

// A read-only, scrolling reader for one legal document in the application's
// language, in a framed panel. The text is plain: headings and paragraphs are
// told apart by their formats alone, so nothing in a document is read as
// markup. The file is read when the view is built, when the language changes
// and when the theme or text scale restyles it; never while painting. Its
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
    // How many blocks the document gave when it was last read.
    int blockCount() const { return blockCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reload();

    LegalDocument document_;
    LocalizationManager& localization_;
    std::shared_ptr<const platform::Bundle> resources_;
    QTextEdit* text_;
    QWidget* border_;
    std::string language_;
    int blockCount_ = 0;
    platform::Subscription languageChanges_;
    platform::Subscription environment_;
};
