#pragma once

#include "Core/Architecture/Installation.h"
#include "Core/Modules/TavrinModuleEngine.h"
#include "Features/Zodiz/Music/Services/AppleScriptRunner.h"
#include "Features/Zodiz/Music/Services/AudioMediaService.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenter.h"
#include "Platform/Published.h"

// The notch module's engine: the now-playing engine (requests to a player
// one at a time off the main thread, the media session's adapter, cover
// downloads), the theme's link to the cover's colours, and the notice centre
// the notch shows its notices from. A test run starts no adapter, so nothing
// is ever shown as playing.
class ZodizEngine final : public TavrinModuleEngine {
public:
    explicit ZodizEngine(TavrinEngineContext& context);

    // Gives back the music's volume if a focus phase lowered it, and stops
    // the adapter, waiting for it.
    void applicationWillTerminate() override;

    AppleScriptRunner scriptRunner;
    Installation scriptRunnerShared;
    AudioMediaService audio;
    Installation audioShared;
    // What the notch's and the hub's views read: they take any service that
    // keeps the protocol, a test's stand-in too.
    Installation audioProtocolShared;
    // The theme follows the cover's colours and whether a track is shown,
    // from now until the service goes.
    Installation themeFollowsMusic;
    ZodizNoticeCenter notices;
    Installation noticesShared;
    // A folder that stops taking saves, and takes them again, is told in
    // the notch; none without the store health service.
    platform::Subscription storeHealthTold;
};
