#pragma once

#include "Platform/Published.h"

#include <QWidget>

class PlainTextBlock;
class TavrinEyebrow;
class TavrinModuleIcon;
class TavrinPrimaryButton;
class TavrinProgressBar;
class TavrinToggle;

// A row of sample controls in the accent in force: a caption, a live module
// icon with a line of accent text, the primary button, a switch and a
// progress bar, taking a second line where the width does not hold them. It holds no colour of its own:
// everything comes from the environment's theme, so it shows at once what the theme resolver put into force.
// The button is drawn only, never pressed or hovered; the switch flips but writes nothing. Decoration:
// assistive tools skip the whole row and the keyboard does not stop in it. Main thread only.
class AccentLivePreview final : public QWidget {
    Q_OBJECT

public:
    explicit AccentLivePreview(QWidget* parent = nullptr);
    ~AccentLivePreview() override;

    bool sampleOn() const;

    TavrinEyebrow* caption() const { return caption_; }
    TavrinModuleIcon* icon() const { return icon_; }
    PlainTextBlock* liveText() const { return liveText_; }
    TavrinPrimaryButton* button() const { return button_; }
    TavrinToggle* sampleSwitch() const { return switch_; }
    TavrinProgressBar* progressBar() const { return progress_; }

    // Between the pieces, between the lines they take when they wrap, and
    // between the module icon and its line.
    static constexpr int spacing = 16;
    static constexpr int lineSpacing = 12;
    static constexpr int liveSpacing = 8;
    static constexpr double progressWidth = 110;
    static constexpr double progressValue = 0.62;

private:
    void applyTheme();

    TavrinEyebrow* caption_;
    TavrinModuleIcon* icon_;
    PlainTextBlock* liveText_;
    TavrinPrimaryButton* button_;
    TavrinToggle* switch_;
    TavrinProgressBar* progress_;
    platform::Subscription environment_;
};
