#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

class GlobalShortcutServiceProtocol;
class QGraphicsOpacityEffect;
class KeyCapBadge;
class OutlineOverlay;
class PlainTextBlock;
class SettingsManagerProtocol;
class ShortcutRecorderHelperView;
class SymbolImage;
class TavrinCardHeader;
class TavrinSecondaryButton;
class TavrinToggle;
template <class Value> class TavrinSegmentedControl;

// The general page's keyboard shortcut card: its switch and, while it is on,
// the presets, a warning when the desktop refused the combination, the
// combination stored in the record as key caps and the record button that
// lets the user press a combination of their own. Every control writes the
// settings record at once; the shortcut service registers what it holds. The
// recording flag is the card's own and starts off; the recorder listens while
// it is on, whether or not the switch is. Main thread only; the store and the
// service must outlive the card.
class ShortcutCard final : public QWidget {
    Q_OBJECT

public:
    ShortcutCard(SettingsManagerProtocol& settingsManager, GlobalShortcutServiceProtocol& shortcutService,
                 QWidget* parent = nullptr);
    ~ShortcutCard() override;

    bool isRecordingShortcut() const { return isRecordingShortcut_; }

    TavrinCardHeader* header() const { return header_; }
    TavrinToggle* enableToggle() const { return toggle_; }
    // Everything under the header that the switch removes, fading out (and
    // in again when it is switched back on) while the card is on screen.
    QWidget* shortcutBlock() const { return block_; }
    bool isFading() const { return fade_.isAnimating(); }
    double blockOpacity() const { return fade_.value(); }
    TavrinSegmentedControl<std::string>* presetControl() const { return presets_; }
    QWidget* conflictLine() const { return conflict_; }
    PlainTextBlock* conflictText() const { return conflictText_; }
    PlainTextBlock* activeLabel() const { return activeLabel_; }
    std::vector<KeyCapBadge*> keyCaps() const { return caps_; }
    TavrinSecondaryButton* recordButton() const { return record_; }
    OutlineOverlay* recordOutline() const { return recordOutline_; }
    ShortcutRecorderHelperView* recorder() const { return recorder_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRecordingShortcut(bool recording);
    void applyShortcutPreset(const std::string& preset);
    void shortcutRecorded(std::uint32_t keyCode, std::uint32_t modifiers);
    void refresh();
    void showShortcutBlock(bool shown);
    void fadeFrame();
    void showKeyCaps(std::uint32_t keyCode, std::uint32_t modifiers);
    void applyTheme();

    SettingsManagerProtocol& settingsManager_;
    GlobalShortcutServiceProtocol& shortcutService_;
    bool isRecordingShortcut_ = false;
    TavrinCardHeader* header_ = nullptr;
    TavrinToggle* toggle_ = nullptr;
    QWidget* block_ = nullptr;
    QWidget* divider_ = nullptr;
    TavrinSegmentedControl<std::string>* presets_ = nullptr;
    QWidget* conflict_ = nullptr;
    PlainTextBlock* conflictText_ = nullptr;
    SymbolImage* conflictSymbol_ = nullptr;
    PlainTextBlock* activeLabel_ = nullptr;
    QWidget* capsRow_ = nullptr;
    std::vector<KeyCapBadge*> caps_;
    std::vector<std::string> capTexts_;
    QWidget* recordHolder_ = nullptr;
    TavrinSecondaryButton* record_ = nullptr;
    OutlineOverlay* recordOutline_ = nullptr;
    ShortcutRecorderHelperView* recorder_ = nullptr;
    bool blockShown_ = true;
    QGraphicsOpacityEffect* fadeEffect_ = nullptr;
    FrameClock frameClock_{this};
    ControlAnimator fade_{frameClock_, 1};
    platform::Subscription frames_;
    platform::SubscriptionSet subscriptions_;
};
