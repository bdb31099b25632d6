#pragma once

#include "Features/Settings/AboutSettingsRules.h"
#include "Platform/Published.h"
#include "Shared/Models/LegalDocument.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class LegalDocumentView;
class LocalizationManager;
class PlainTextBlock;
class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class TavrinBranding;
class TavrinTextButton;

namespace platform {
class Pasteboard;
}

// The about page of the hub's settings: on the left the identity card (the
// brand mark, the name, the tagline, the version with its copy button); on
// the right, in a column that scrolls, the problem report card when reports
// can be sent, the dedication, the privacy facts and the legal documents,
// each of which opens below its row. It writes no setting: a copy puts the
// name and version on the clipboard. Linux has no update service, so there
// is no update button. Main thread only; everything given must outlive the
// page.
class AboutSettingsSection final : public QWidget {
    Q_OBJECT

public:
    struct Dependencies {
        const TavrinBranding& branding;
        platform::Pasteboard& pasteboard;
        // The legal documents follow its language, and so does the page.
        LocalizationManager& localization;
        // The problem report card, given only when a report sender exists:
        // without it the page has no card and no place for one, and the
        // network fact says nothing of reports.
        std::function<std::unique_ptr<QWidget>()> problemReportCard;
    };

    explicit AboutSettingsSection(Dependencies dependencies, QWidget* parent = nullptr);
    ~AboutSettingsSection() override;

    QWidget* identityCard() const { return identity_; }
    // The right column's content, top to bottom.
    QWidget* column() const { return column_; }
    QWidget* problemReportCard() const { return problemReport_; }
    QWidget* dedicationCard() const { return dedication_; }
    QWidget* privacyCard() const { return privacy_; }
    QWidget* legalCard() const { return legal_; }
    QLabel* versionPill() const { return version_; }
    TavrinTextButton* copyButton() const { return copy_; }
    bool copied() const { return copied_; }
    AboutSettingsRules::FactsArrangement factsArrangement() const;
    // The facts' tiles, in order.
    std::vector<QWidget*> factTiles() const;
    // The row of each legal document, in order, and the divider above it
    // (none above the first).
    QAbstractButton* legalRow(LegalDocument document) const;
    QWidget* legalDivider(LegalDocument document) const;
    std::optional<LegalDocument> shownDocument() const { return shownDocument_; }
    // The reader of a document while it is open or closing.
    LegalDocumentView* documentView(LegalDocument document) const;
    // The chevron's turn of a row, 0 (closed) to 90 (open) degrees.
    double chevronAngle(LegalDocument document) const;
    bool isAnimating() const;

    // Puts the name and version on the clipboard, as the copy button does.
    void copyVersion();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct LegalEntry;

    QWidget* buildIdentity();
    QWidget* buildDedication();
    QWidget* buildPrivacy();
    QWidget* buildLegal();
    // The card that stands first in the column when problem reports can be
    // sent; nothing at all otherwise.
    void placeProblemReportCard(QVBoxLayout* column);
    void rebuildProblemReportCard();
    void toggleDocument(LegalDocument document);
    void openEntry(LegalEntry& entry);
    void onFrame();
    void retext();
    void applyTheme();
    LegalEntry* entry(LegalDocument document) const;

    Dependencies deps_;
    // Before the rows' animators, which tick on it and go first.
    FrameClock frameClock_;
    QWidget* identity_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* column_ = nullptr;
    QWidget* problemReport_ = nullptr;
    QWidget* dedication_ = nullptr;
    QWidget* privacy_ = nullptr;
    QWidget* legal_ = nullptr;
    QWidget* facts_ = nullptr;
    PlainTextBlock* appName_ = nullptr;
    PlainTextBlock* tagline_ = nullptr;
    QLabel* version_ = nullptr;
    TavrinTextButton* copy_ = nullptr;
    PlainTextBlock* dedicationTitle_ = nullptr;
    PlainTextBlock* dedicationText_ = nullptr;
    PlainTextBlock* createdBy_ = nullptr;
    PlainTextBlock* privacyTitle_ = nullptr;
    std::vector<std::unique_ptr<LegalEntry>> legalEntries_;
    std::optional<LegalDocument> shownDocument_;
    bool copied_ = false;
    platform::Subscription frames_;
    platform::SubscriptionSet subscriptions_;
};
