#pragma once

#include "Features/Focus/Pomodoro/Models/PomodoroState.h"
#include "Features/ZodizOverlay/ViewModels/ZodizClosedStateRules.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QWidget>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AudioWaveformView;
class QGraphicsOpacityEffect;
class QPainter;
class CompactPomodoroIconView;
class CompactPomodoroTimeObserverView;
class MarqueeText;
class PomodoroTimerServiceProtocol;
class ZodizCelebrationSeal;
class ZodizCleanupPercentObserver;
class ZodizCleanupRingObserver;
class ZodizOverlayViewModel;
class ZodizClosedLayoutSnapshot;

namespace platform {
struct RGBAImage;
} // namespace platform

// The pomodoro's progress ring as the closed notch shows it: it follows the
// timer itself, tick by tick, and is empty, taking no room, while the timer
// is idle. Main thread only; the timer must outlive the view.
class CompactPomodoroProgressObserverView final : public QWidget {
    Q_OBJECT

public:
    explicit CompactPomodoroProgressObserverView(PomodoroTimerServiceProtocol& pomodoroService,
                                                 QWidget* parent = nullptr);
    ~CompactPomodoroProgressObserverView() override;

    bool isEmpty() const;
    CompactPomodoroIconView* icon() const { return icon_; }

    QSize sizeHint() const override;

private:
    void refresh();

    PomodoroTimerServiceProtocol& pomodoroService_;
    CompactPomodoroIconView* icon_;
    platform::Timer pendingRefresh_;
    platform::SubscriptionSet subscriptions_;
};

// The pomodoro's line of text in the closed notch: the focus intention, or
// the state's title when the intention is blank, scrolling when it does not
// fit. Shown as written. Main thread only; the timer must outlive the view.
class CompactPomodoroTextObserverView final : public QWidget {
    Q_OBJECT

public:
    CompactPomodoroTextObserverView(PomodoroTimerServiceProtocol& pomodoroService, double marqueeHoldDelay,
                                    QWidget* parent = nullptr);
    ~CompactPomodoroTextObserverView() override;

    void setMarqueeHoldDelay(double seconds);
    MarqueeText* marquee() const { return marquee_; }
    QString text() const;
    // The text's width in points, however wide the view is.
    double naturalWidth() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    PomodoroTimerServiceProtocol& pomodoroService_;
    double holdDelay_;
    MarqueeText* marquee_;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};

// What the notch shows while closed: on a screen with a camera housing, one
// piece left of the housing and a status group right of it; without one, a
// single row of pieces, a status glyph and a line of scrolling text. What it
// shows comes from the now-playing service, the timer, the cleanup
// progress, keep-awake, the module layout and the settings, worked out
// afresh on every change. A click anywhere on it opens the notch. When a
// focus block ends in a break it bumps the notch and shows the seal for
// 2.4 s, fading it in and out with the motion curve; those delays are its
// own, so none outlives the view. A painted status glyph that changes
// scales in from 0.85 as it fades in, and when the housing comes or goes
// the old layout shrinks a little as it fades out; a new cover fades in.
// The rings, the waveform, the time, the percent and the scrolling line fade
// as they come and go, and what stays slides to its new place, when a
// highlight (a 0.3 s ease), a cleanup, a celebration or, on the hardware
// notch, the music starting, pausing or stopping changes them (the standard
// curve, the short ease under reduced motion); other changes put them in
// place at once. Its frame clock runs only during those changes.
//
// The timer's ticks never reach this view: the ring, the time and the
// pomodoro text follow the timer themselves. Main thread only; the view
// model, its services and the timer must outlive the view.
class ZodizClosedStateView final : public QWidget {
    Q_OBJECT

public:
    ZodizClosedStateView(ZodizOverlayViewModel& viewModel, PomodoroTimerServiceProtocol& pomodoroService,
                         QWidget* parent = nullptr);
    ~ZodizClosedStateView() override;

    // View state.
    bool isPomodoroActive() const { return isPomodoroActive_; }
    bool isCelebrating() const { return isCelebrating_; }
    const std::optional<std::string>& highlightMessage() const { return highlightMessage_; }
    bool isCleaning() const { return isCleaning_; }
    PomodoroState lastPomodoroState() const { return lastPomodoroState_; }

    // What one evaluation sees and decides.
    ZodizClosedStateRules::Facts facts() const;
    ZodizClosedStateRules::Derived derived() const { return ZodizClosedStateRules::derive(facts()); }
    bool isHardwareLayout() const;

    // Where the painted parts stand; empty while not shown.
    QRectF coverRect() const { return coverRect_; }
    QRectF glyphRect() const { return glyphRect_; }
    // The spoken label of a painted status glyph (brand mark, cup, seal).
    QString glyphLabel() const;
    // The text the line shows, in either of its two forms; empty without one.
    QString closedText() const;

    CompactPomodoroProgressObserverView* focusRing() const { return focusRing_; }
    ZodizCleanupRingObserver* cleanupRing() const { return cleanupRing_; }
    AudioWaveformView* waveform() const { return waveform_; }
    CompactPomodoroTimeObserverView* pomodoroTime() const { return pomodoroTime_; }
    ZodizCleanupPercentObserver* cleanupPercent() const { return cleanupPercent_; }
    MarqueeText* marquee() const { return marquee_; }
    CompactPomodoroTextObserverView* pomodoroText() const { return pomodoroText_; }
    // The celebration's seal while it is on screen, fading out included.
    ZodizCelebrationSeal* seal() const { return seal_; }
    // The picture of the layout just left, fading out; hidden when none.
    QWidget* layoutSnapshot() const;
    FrameClock& frameClock() { return frameClock_; }
    // How far the painted glyph's entrance has come, 0...1.
    double glyphAppearance() const { return glyphFade_.value(); }
    double coverAppearance() const { return coverFade_.value(); }
    // How far a wing piece (one of the children above) has faded in, 0...1;
    // 0 once it is gone.
    double pieceOpacity(const QWidget* piece) const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void subscribe();
    void celebrate();
    void endCelebration();
    void setPomodoroActive(bool active);
    void refresh(ZodizClosedStateRules::Change change = ZodizClosedStateRules::Change::other);
    void placeHardware(const ZodizClosedStateRules::Derived& d);
    void placeSoftware(const ZodizClosedStateRules::Derived& d);
    // The width of a trailing content and, for painted glyphs, nothing else.
    double trailingWidth(const ZodizClosedStateRules::Derived& d) const;
    QWidget* trailingWidget(ZodizClosedStateRules::TrailingContent content) const;
    QWidget* pieceWidget(ZodizWingLayout::Piece piece) const;
    double pieceWidth(ZodizWingLayout::Piece piece) const;
    void placeTrailing(const ZodizClosedStateRules::Derived& d, double x);
    void placePiece(ZodizWingLayout::Piece piece, double x);
    const QImage* coverImage() const;
    // The seal of the running celebration, made when none is on screen.
    void ensureSeal(double size);
    // Deletes the seal once it has faded out.
    void dropFadedSeal();
    void paintGlyph(QPainter& painter, ZodizClosedStateRules::TrailingContent glyph, const QRectF& rect,
                    double appearance);
    void place(QWidget* widget, double x, double centreY, QSize size);
    // Sends the pieces towards where this evaluation put them, along `curve`
    // or at once.
    void movePieces(const std::optional<TavrinAnimationCurve>& curve);
    // Shows the pieces as they stand now; ends the frames once all are settled.
    void applyMotion();

    ZodizOverlayViewModel& viewModel_;
    PomodoroTimerServiceProtocol& pomodoroService_;

    bool isPomodoroActive_ = false;
    std::optional<std::string> highlightMessage_;
    bool isCelebrating_ = false;
    PomodoroState lastPomodoroState_ = PomodoroState::idle();
    bool isCleaning_ = false;
    // What the subscriptions last saw, to drop repeats.
    std::optional<bool> seenCleaning_;
    std::optional<std::optional<std::string>> seenHighlight_;
    bool pressed_ = false;

    CompactPomodoroProgressObserverView* focusRing_;
    ZodizCleanupRingObserver* cleanupRing_;
    AudioWaveformView* waveform_;
    CompactPomodoroTimeObserverView* pomodoroTime_;
    ZodizCleanupPercentObserver* cleanupPercent_;
    MarqueeText* marquee_;
    CompactPomodoroTextObserverView* pomodoroText_;
    ZodizCelebrationSeal* seal_ = nullptr;

    // The size each placed piece asked for when it was placed; a piece whose
    // content grows or shrinks later asks again, and only then is it re-placed.
    std::vector<std::pair<QWidget*, QSize>> placedHints_;
    QRectF coverRect_;
    QRectF glyphRect_;
    // Where the painted cover and glyph slide from towards the rects above.
    QRectF coverFrom_;
    QRectF glyphFrom_;
    QRectF shownCoverRect_;
    QRectF shownGlyphRect_;
    ZodizClosedStateRules::TrailingContent glyph_ = ZodizClosedStateRules::TrailingContent::brandMark;
    // The painted glyph on screen and the one giving way to it.
    std::optional<ZodizClosedStateRules::TrailingContent> shownGlyph_;
    std::optional<ZodizClosedStateRules::TrailingContent> leavingGlyph_;
    QRectF leavingRect_;
    std::optional<bool> shownHardware_;
    FrameClock frameClock_;
    ControlAnimator glyphFade_;
    // The cover on screen, fading in when it changes.
    const platform::RGBAImage* shownCover_ = nullptr;
    ControlAnimator coverFade_;
    // A wing piece on its way in, out or to a new place.
    struct PieceMotion {
        PieceMotion(QWidget* widget, bool fades, FrameClock& clock)
            : widget(widget), fades(fades), opacity(clock, 1) {}
        QWidget* widget;
        // The pomodoro's line comes and goes with no fade of its own.
        bool fades;
        ControlAnimator opacity;
        // Where the current slide started and where it ends.
        QRect from;
        QRect to;
        // Placed by the last evaluation (it may still be fading out when not).
        bool shown = false;
        // Present only while the piece is not fully opaque; owned by the piece.
        QGraphicsOpacityEffect* effect = nullptr;
    };

    std::vector<std::pair<QWidget*, QRect>> targets_;
    std::vector<std::unique_ptr<PieceMotion>> pieces_;
    // Shared by every piece sliding to a new place, 0 to 1.
    ControlAnimator slide_;
    // The waveform's bars, fading between playing and paused on the hardware notch.
    ControlAnimator barAlpha_;
    QColor barColor_;
    bool barsOscillate_ = false;
    // What the line showed last, so a new text fades in like a new line.
    QString shownLine_;
    std::optional<ZodizClosedStateRules::Facts> shownFacts_;
    platform::Subscription motionFrames_;
    ZodizClosedLayoutSnapshot* snapshot_;
    mutable std::shared_ptr<const platform::RGBAImage> coverSource_;
    mutable QImage cover_;

    // One reset per celebration; they share one delay, so they fire oldest first.
    std::deque<platform::Timer> celebrationResets_;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
