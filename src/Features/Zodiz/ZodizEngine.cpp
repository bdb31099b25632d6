/*
 * Builds the now-playing service and the notice centre, installs them as shared instances and
 * links them to the theme and to the store health service. The audio service is installed twice:
 * under its own class, where ZodizModule's live music finds it, and under its protocol, where the
 * module's views do. Cover colours and the presence of a track flow from it to the theme until the
 * link is taken down.
 */
#include "Features/Zodiz/ZodizEngine.h"

#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Core/SystemServices/StoreHealthService.h"
#include "Features/Zodiz/Music/Services/DefaultAppleScriptExecutor.h"
#include "Features/Zodiz/Music/Services/MediaRemoteAdapterLocation.h"
#include "Features/Zodiz/Music/Services/MediaRemoteSource.h"
#include "Features/Zodiz/Notices/StoreHealthNotices.h"
#include "Platform/Workspace.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"

#include <optional>

namespace {

// Hands the theme two functions with which it subscribes to the service, and returns the undo
// step. Both hold the service by reference, so the returned Installation must end before the
// service does. Without a theme resolver there is nothing to link and nothing to undo.
Installation followMusic(AudioMediaService& audio) {
    if (!TavrinThemeResolver::hasShared()) {
        return {};
    }
    auto& theme = TavrinThemeResolver::shared();
    theme.observeMusic(
        [&audio](std::function<void(const std::optional<ArtworkColors>&)> handler) {
            return audio.artworkColors().subscribe(std::move(handler));
        },
        [&audio](std::function<void(const bool&)> handler) {
            // Reduces the track to whether there is one. Repeats are not filtered here: going from
            // one song to the next passes true a second time.
            return audio.currentTrack().subscribe(
                [handler = std::move(handler)](const std::optional<TrackInfo>& track) {
                    handler(track.has_value());
                });
        });
    // The resolver outlives the service: it lets go of the service's
    // publishers before they go.
    return Installation([&theme] {
        // Sources that return an empty subscription take the place of the real ones, so the theme
        // no longer holds anything of the service.
        theme.observeMusic([](auto) { return platform::Subscription(); },
                           [](auto) { return platform::Subscription(); });
    });
}

} // namespace

// Members are built in the order the header declares them, whatever the order written here, and
// destroyed in reverse. The script runner therefore precedes the audio service that uses it, and
// each Installation follows the object it installs, so it is withdrawn while that object still
// exists. Keep this in mind when moving a field.
ZodizEngine::ZodizEngine(TavrinEngineContext& context)
    : scriptRunner(std::make_unique<DefaultAppleScriptExecutor>(
                       context.backends.playerRequests, context.background,
                       DefaultAppleScriptExecutor::onboardingGate(context.environment.userDefaults())),
                   context.runLoop),
      scriptRunnerShared(AppleScriptRunner::install(scriptRunner)),
      audio(AudioMediaService::Dependencies{
          .runLoop = context.runLoop,
          .clock = context.clock,
          .scriptRunner = scriptRunner,
          .workspace = context.backends.playerApplications,
          .http = context.backends.http,
          .codec = context.imageCodec,
          .background = context.background,
          .settingsManager = &context.settings,
          .canFetchArtwork = {},
          .defaults = context.environment.userDefaults(),
          .source = std::make_unique<MediaRemoteSource>(
              context.backends.startsMediaAdapter,
              MediaRemoteAdapterLocation::besideApplication(context.backends.mediaSession),
              context.backends.mediaSession, context.runLoop, context.imageCodec, context.background,
              context.workspace.nameLookup())}),
      audioShared(AudioMediaService::install(audio)),
      audioProtocolShared(SharedInstance<AudioMediaServiceProtocol>::install(audio)),
      themeFollowsMusic(followMusic(audio)), notices(context.bootTimers, context.workspace),
      noticesShared(ZodizNoticeCenter::install(notices)),
      storeHealthTold(StoreHealthService::hasShared()
                          ? StoreHealthNotices::follow(StoreHealthService::shared(), notices)
                          : platform::Subscription{}) {}

void ZodizEngine::applicationWillTerminate() {
    TavrinLog::app().info("Cerrando: restaurando volumen de música si estaba en ducking");
    // The volume goes back before shutdown(), while the service is still running.
    audio.restoreDuckedVolumeImmediately();
    TavrinLog::app().info("Cerrando: deteniendo el adaptador de MediaRemote");
    audio.shutdown();
}
