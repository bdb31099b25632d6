#pragma once

#include "Features/Onboarding/OnboardingFlow.h"
#include "Platform/Published.h"

#include <QString>
#include <QWidget>
#include <vector>

class PlainTextBlock;
class TavrinModuleIcon;
class QHBoxLayout;

// The finish page's block of chosen modules: their live icons in a row and
// the count under them. Screen readers read it as one element named by the
// modules' names. Empty (and hidden) when no module is chosen. Main thread
// only.
class OnboardingChosenSummary final : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingChosenSummary(QWidget* parent = nullptr);
    ~OnboardingChosenSummary() override;

    void showSummary(const OnboardingSummary& summary);
    QString label() const { return label_; }
    QString countText() const;
    const std::vector<TavrinModuleIcon*>& icons() const { return icons_; }

private:
    QHBoxLayout* iconRow_;
    PlainTextBlock* count_;
    std::vector<TavrinModuleIcon*> icons_;
    QString label_;
    platform::Subscription environment_;
};
