#pragma once

#include "Features/Zodiz/Music/ZodizMusicCardRules.h"
#include "Platform/Published.h"

#include <QWidget>
#include <functional>
#include <vector>

class AudioMediaServiceProtocol;
class HoverDetectorServiceProtocol;
class MusicGlyphButton;
class SystemHUDServiceProtocol;
class TavrinIconButton;
class ZodizMusicVolumeBar;

// The music card's controls row, 44 points high: in the narrow layout the
// volume toggle at the leading end, then the transport group (shuffle and
// repeat around it for the streaming player's tracks), then, wide, the
// compact volume (mute button and an 84-point bar) at the trailing end or,
// narrow, a clear 26-point place that keeps the group centred. Each button
// calls the now-playing or HUD service; the volume toggle calls
// `onToggleVolume`. The row reads the services again on refresh(), which
// the card calls whenever they publish. Main thread only.
class ZodizMusicCardControls final : public QWidget {
    Q_OBJECT

public:
    using LayoutClass = ZodizMusicCardRules::LayoutClass;
    using TransportControl = ZodizMusicCardRules::TransportControl;

    static constexpr double rowHeight = 44;
    static constexpr double compactVolumeWidth = 110;

    ZodizMusicCardControls(AudioMediaServiceProtocol& audioService, SystemHUDServiceProtocol& hudService,
                           HoverDetectorServiceProtocol& hoverService, LayoutClass layout,
                           std::function<void()> onToggleVolume, QWidget* parent = nullptr);
    ~ZodizMusicCardControls() override;

    // Reads the track, the playing state, the modes and the level again;
    // `volumeOpen` marks the narrow toggle active.
    void refresh(bool volumeOpen);

    LayoutClass layoutClass() const { return layout_; }
    const std::vector<TransportControl>& transportControls() const { return controls_; }
    MusicGlyphButton* transportButton(TransportControl control) const;
    std::vector<MusicGlyphButton*> transportButtons() const;
    // Narrow only.
    TavrinIconButton* volumeToggle() const { return volumeToggle_; }
    // Wide only.
    MusicGlyphButton* muteButton() const { return muteButton_; }
    ZodizMusicVolumeBar* volumeBar() const { return volumeBar_; }
    QRect compactVolumeRect() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildTransport();
    void place();

    AudioMediaServiceProtocol& audioService_;
    SystemHUDServiceProtocol& hudService_;
    HoverDetectorServiceProtocol& hoverService_;
    LayoutClass layout_;
    std::vector<TransportControl> controls_;
    std::vector<MusicGlyphButton*> buttons_;
    TavrinIconButton* volumeToggle_ = nullptr;
    MusicGlyphButton* muteButton_ = nullptr;
    ZodizMusicVolumeBar* volumeBar_ = nullptr;
    platform::Subscription environment_;
};
