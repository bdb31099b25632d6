#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <QString>
#include <QWidget>

class ProblemReportForm;
class ProblemReportModel;
class SwitchDependentRow;
class TavrinCardHeader;
class TavrinSecondaryButton;

// The about page's card for writing a problem report: a header whose button
// opens and closes the form below it, and, once a report went and the form
// closed, a line that says so. What it shows follows the model alone, also
// when the menu item opens the form or a send closes it; each change moves
// along the standard motion (the short ease under reduce motion). Each
// opening builds the form afresh, its preview closed. Main thread only; the
// model must outlive the card.
class ProblemReportCard final : public QWidget {
    Q_OBJECT

public:
    explicit ProblemReportCard(ProblemReportModel& model, QWidget* parent = nullptr);
    ~ProblemReportCard() override;

    // A symbol in `color` before a text in the secondary colour, 6 apart.
    static QWidget* statusLine(const QString& icon, const QString& text, const TavrinRGB& color,
                               QWidget* parent = nullptr);

    TavrinCardHeader* header() const { return header_; }
    TavrinSecondaryButton* toggleButton() const { return toggle_; }
    // The form while it is open or closing, else none.
    ProblemReportForm* form() const;
    SwitchDependentRow* formReveal() const { return formReveal_; }
    SwitchDependentRow* confirmationReveal() const { return confirmationReveal_; }
    QWidget* confirmation() const { return confirmation_; }
    bool isAnimating() const;

    // Opens or closes the form as the header's button does.
    void toggleForm();

private:
    void refresh(bool animated);
    void applyTheme();

    ProblemReportModel& model_;
    TavrinCardHeader* header_ = nullptr;
    TavrinSecondaryButton* toggle_ = nullptr;
    SwitchDependentRow* formReveal_ = nullptr;
    SwitchDependentRow* confirmationReveal_ = nullptr;
    QWidget* confirmation_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
