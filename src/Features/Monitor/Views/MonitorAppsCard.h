#pragma once

#include "Features/Monitor/Services/MonitorSensors.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class PlainTextBlock;
class QAbstractButton;
class QLabel;
class QPixmap;
class TavrinEyebrow;
class TavrinProgressBar;
class TavrinSegmentedControlView;
class TavrinTextButton;
template <class Value> class TavrinSegmentedControl;

namespace platform {
class Workspace;
}

// The applications card of the monitor page: the caption, a picker of the
// measure (processor, memory, disk) and a button that opens the system's
// activity monitor; then one row per application as given (icon, name, a
// bar of its share of the first row, its figure), or a text while the list
// is empty; and a note on privacy. The measure belongs to the page: the
// picker reports a choice through the focus handler and shows what the page
// sets back. When the card is too narrow for caption, picker and button on
// one line, the picker moves under them. Main thread only.
class MonitorAppsCard final : public QWidget {
    Q_OBJECT
public:
    struct Inputs final {
        MonitorFocus focus = MonitorFocus::cpu;
        // Ranked and cut by the caller.
        std::vector<ProcessUsage> processes;
        bool isMeasured = false;
        bool highlightsFirst = false;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    // The workspace gives the icons and opens the activity monitor; without
    // one, rows show empty icons and the button does nothing. It must
    // outlive the card.
    MonitorAppsCard(Inputs inputs, platform::Workspace* workspace, QWidget* parent = nullptr);
    ~MonitorAppsCard() override;

    const Inputs& inputs() const { return inputs_; }
    void setInputs(Inputs inputs);
    // Told each measure the user picks; the page ranks again and sets it back.
    void setOnFocusChange(std::function<void(MonitorFocus)> onChange);

    // What is shown, for tests.
    bool isNarrowHeader() const;
    int rowCount() const;
    QString rowName(int row) const;
    QString rowFigure(int row) const;
    QString rowAccessibleName(int row) const;
    TavrinProgressBar* rowBar(int row) const;
    QWidget* rowIcon(int row) const;
    // Shows `icon` for a row whose application the workspace does not know
    // (sample rows of a card made without one); the row keeps it until its
    // application changes.
    void setRowIcon(int row, const QPixmap& icon);
    PlainTextBlock* rowNameView(int row) const;
    QLabel* rowFigureView(int row) const;
    // The empty list's text; empty while rows show.
    QString emptyText() const;
    TavrinSegmentedControlView* picker() const;
    // The change of measure as it fades: the old list's opacity going out,
    // the new one's coming in (0 and 1 at rest), and whether it runs.
    bool isCrossfading() const { return outgoing_ != nullptr; }
    double outgoingOpacity() const;
    double incomingOpacity() const;
    bool isAnimationTicking() const { return fadeClock_.isTicking(); }
    // What the card says after a click that opened no system monitor; empty otherwise.
    QString openFailureText() const;
    QAbstractButton* activityMonitorButton() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    class Header;
    class Row;

    void apply();
    // A new measure replaces the list as a whole: the old one, as last
    // drawn, fades out over the new one fading in, along the standard
    // motion. Only seen changes fade, and none under reduced motion.
    void startCrossfade(const QPixmap& outgoing, const QRect& where);
    void stepCrossfade();
    void endCrossfade();

    Inputs inputs_;
    platform::Workspace* workspace_;
    std::function<void(MonitorFocus)> onFocusChange_;
    Header* header_;
    TavrinSegmentedControl<MonitorFocus>* picker_;
    TavrinTextButton* button_;
    PlainTextBlock* openFailure_ = nullptr;
    QWidget* list_;
    std::vector<Row*> rows_;
    QWidget* empty_;
    PlainTextBlock* emptyText_;
    PlainTextBlock* note_;
    // The old list's picture while it fades out; null at rest.
    QWidget* outgoing_ = nullptr;
    FrameClock fadeClock_{this};
    ControlAnimator fade_{fadeClock_, 1};
    platform::Subscription fadeFrames_;
    platform::Subscription environment_;
};
