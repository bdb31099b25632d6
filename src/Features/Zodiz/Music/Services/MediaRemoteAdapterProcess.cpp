/*
 * Launches adapter children and turns what they print into now-playing fields. Public operations
 * build a command and post it to the session's queue, where the shared state does the work. Chunks
 * of the long-running stream pass through the line buffer into the merged state, and each record
 * that is applied goes on to the main loop. A stream that ends or fails to launch leads to a
 * delayed restart while one is wanted. Reads are answered from the stream once it has spoken and
 * by a one-shot child otherwise; commands and seeks use one-shot children.
 */
#include "Features/Zodiz/Music/Services/MediaRemoteAdapterProcess.h"

#include "Core/Architecture/TavrinLog.h"
#include "Features/Zodiz/Music/Services/JSONLineBuffer.h"
#include "Features/Zodiz/Music/Services/NowPlayingStreamState.h"
#include "Platform/Base64.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

namespace {

// Compared with the upper-cased variable name, so entries here must be upper case themselves:
// "ld_preload=x" is tested as "LD_PRELOAD" and dropped.
constexpr std::array<std::string_view, 3> kScrubbedPrefixes{"PERL", "MEDIAREMOTEADAPTER_", "LD_"};
// 2^63: the first double beyond a signed 64-bit integer.
constexpr double kInt64Bound = 9223372036854775808.0;
// A stopped stream gets this long to end before the quit goes on.
constexpr double kStopWaitSeconds = 1.0;
// One-shot output beyond this is not an answer.
constexpr std::size_t kMaximumOneShotBytes = JSONLineBuffer::kMaximumLineBytes;

// The first word is also what terminateLeftoverStreams matches on, together with the executable;
// changing it changes which old processes are found.
const std::vector<std::string> kStreamArguments{"stream", "--micros", "--allow-missing-title"};
const std::vector<std::string> kGetArguments{"get", "--micros", "--allow-missing-title"};

std::optional<std::vector<std::uint8_t>> artworkOf(const nlohmann::json& values) {
    const auto found = values.find("artworkData");
    if (found == values.end() || !found->is_string()) {
        return std::nullopt;
    }
    return platform::base64Decode(found->get_ref<const std::string&>());
}

} // namespace

// Always owned by a shared pointer, which weak_from_this needs. Queued work, timers and child
// callbacks keep weak references, so they can run after the adapter is gone and find nothing to
// do.
struct MediaRemoteAdapterProcess::State final : std::enable_shared_from_this<State> {
    using Bytes = std::vector<std::uint8_t>;
    using OneShotCompletion = std::function<void(std::optional<Bytes>)>;

    State(platform::MediaSession& s, platform::RunLoop& m) : session(s), mainLoop(m) {}

    platform::MediaSession& session;
    platform::RunLoop& mainLoop;

    // Everything below is touched on the session's queue only.
    std::shared_ptr<platform::ChildProcess> streamProcess;
    std::uint64_t streamLaunch = 0; // tells the current stream from ended ones
    // A restart that is still waiting checks this when its delay runs out, so stopping does not
    // have to cancel the timer.
    bool wantsStream = false;
    // The wait before the next restart: doubled by every stream that ends
    // without a word, back to the shortest once one speaks.
    double restartDelay = kRestartDelaySeconds;
    JSONLineBuffer lineBuffer;
    NowPlayingStreamState streamState;
    // Whether the running stream has said anything yet.
    bool heardStream = false;
    // Separates a stream that has not shown any media yet, delivered as none, from media that went
    // away, delivered as fields without media.
    bool hasReportedMedia = false;
    struct ArtworkCache {
        std::string base64;
        Bytes data;
    };
    std::optional<ArtworkCache> artworkCache;
    Receiver onUpdate;

    void terminateLeftoverStreams(const std::string& executable) {
        session.terminateMatching(executable, {kStreamArguments.front()});
    }

    // Every child starts from an empty buffer and state: half a line left by the previous one
    // would otherwise be glued to the first line of the next and spoil it. restartDelay is left
    // alone on purpose, since this runs before each launch and resetting it would undo the
    // doubling.
    void resetStream() {
        lineBuffer = JSONLineBuffer();
        streamState.reset();
        heardStream = false;
        hasReportedMedia = false;
        artworkCache.reset();
    }

    void launchStreamIfNeeded(const platform::MediaSession::Command& command) {
        // A waiting restart may fire after a stop, or after startStreaming has already launched a
        // child. Both cases end here, so the state holds one stream at most.
        if (!wantsStream || streamProcess) {
            return;
        }
        resetStream();
        // Both callbacks carry the number of their own child; once another launch raises
        // streamLaunch, they no longer match and are ignored.
        const std::uint64_t launch = ++streamLaunch;
        std::weak_ptr<State> weak = weak_from_this();
        auto started = session.launch(
            command,
            [weak, launch](Bytes chunk) {
                if (chunk.empty()) {
                    return;
                }
                // A stopped child may still be printing while its successor
                // runs; its bytes must not land in the new stream's buffer.
                auto self = weak.lock();
                if (self && launch == self->streamLaunch && self->streamProcess) {
                    self->consume(chunk);
                }
            },
            [weak, launch, command](int status) {
                if (auto self = weak.lock()) {
                    self->streamDidEnd(launch, status, command);
                }
            });
        // Without a child there is no exit to report, so the retry has to be scheduled here rather
        // than in streamDidEnd.
        if (!started) {
            TavrinLog::media().error("No se pudo iniciar el adaptador de MediaRemote: %{public}s",
                                     started.error().message);
            scheduleRestart(command);
            return;
        }
        streamProcess = std::move(started.value());
    }

    void consume(const Bytes& chunk) {
        for (const nlohmann::json& record : lineBuffer.append(chunk)) {
            // A record means the adapter reached the bus and its players:
            // whatever ends it later is worth a quick restart.
            restartDelay = kRestartDelaySeconds;
            heardStream = true;
            // A record that is not applied has still counted as a sign of life above, but nothing
            // is delivered for it.
            if (!streamState.apply(record)) {
                continue;
            }
            NowPlayingFields fields(streamState.values(), streamArtwork());
            if (fields.hasMedia()) {
                hasReportedMedia = true;
                deliver(std::move(fields));
            } else if (hasReportedMedia) {
                deliver(std::move(fields));
            } else {
                deliver(std::nullopt);
            }
        }
    }

    // The artwork of the stream's current state, decoded once per picture.
    std::optional<Bytes> streamArtwork() {
        const auto found = streamState.values().find("artworkData");
        if (found == streamState.values().end() || !found->is_string()) {
            return std::nullopt;
        }
        const auto& text = found->get_ref<const std::string&>();
        // This runs for every applied record, also when only another field changed, so the
        // undecoded text is compared first and an unchanged picture is not decoded again. Text
        // that fails to decode leaves the cache as it was.
        if (artworkCache && artworkCache->base64 == text) {
            return artworkCache->data;
        }
        auto decoded = platform::base64Decode(text);
        if (decoded) {
            artworkCache = ArtworkCache{text, *decoded};
        }
        return decoded;
    }

    // What the stream last told, as a one-shot read would answer it.
    std::optional<NowPlayingFields> streamedNowPlaying() {
        NowPlayingFields fields(streamState.values(), streamArtwork());
        return fields.hasMedia() ? std::optional<NowPlayingFields>(std::move(fields)) : std::nullopt;
    }

    void deliver(std::optional<NowPlayingFields> fields) {
        if (!onUpdate) {
            return;
        }
        // The task owns a copy of the receiver: replacing or clearing onUpdate on the queue does
        // not recall a delivery that is already posted to the main loop.
        mainLoop.post([receiver = onUpdate, fields = std::move(fields)] { receiver(fields); });
    }

    void streamDidEnd(std::uint64_t launch, int status, const platform::MediaSession::Command& command) {
        // An exit reported after stopStream finds no process, or a newer launch number if
        // streaming began again. A deliberate stop therefore neither logs an end nor schedules a
        // restart.
        if (launch != streamLaunch || !streamProcess) {
            return;
        }
        streamProcess.reset();
        if (!wantsStream) {
            return;
        }
        // Logged before scheduleRestart doubles the delay, so the message names the wait that is
        // about to begin.
        TavrinLog::media().notice("El adaptador de MediaRemote terminó (código %d); se reinicia en %d s",
                                  status, static_cast<int>(restartDelay));
        scheduleRestart(command);
    }

    void scheduleRestart(const platform::MediaSession::Command& command) {
        std::weak_ptr<State> weak = weak_from_this();
        // The current delay is used now and the doubled one kept for next time: streams that end
        // silently wait 2, 4, 8, 16, 32 and then 60 seconds, as 64 is capped.
        const double delay = restartDelay;
        restartDelay = std::min(restartDelay * 2, kMaximumRestartDelaySeconds);
        session.performAfter(delay, [weak, command] {
            if (auto self = weak.lock()) {
                self->launchStreamIfNeeded(command);
            }
        });
    }

    void stopStream() {
        wantsStream = false;
        // Failures before the stop should not slow the next start, so the delay goes back to its
        // shortest.
        restartDelay = kRestartDelaySeconds;
        onUpdate = nullptr;
        if (streamProcess) {
            streamProcess->terminate();
            streamProcess.reset();
        }
    }

    // Launches a one-shot command; `done` (may be empty) gets its output
    // when it exits with status 0, else none. Runs on the queue.
    void runOneShot(const platform::MediaSession::Command& command, OneShotCompletion done) {
        // Shared by the output and exit callbacks of this one run, so several one-shot children
        // can be active without mixing their output.
        auto output = std::make_shared<Bytes>();
        auto overflowed = std::make_shared<bool>(false);
        auto started = session.launch(
            command,
            [output, overflowed](Bytes chunk) {
                if (*overflowed) {
                    return;
                }
                // Output of exactly the limit is still accepted. Beyond it the bytes are freed and
                // the flag stays set, so later chunks are ignored and even exit status 0 answers
                // none.
                if (output->size() + chunk.size() > kMaximumOneShotBytes) {
                    *overflowed = true;
                    output->clear();
                    return;
                }
                output->insert(output->end(), chunk.begin(), chunk.end());
            },
            [output, overflowed, done](int status) {
                if (!done) {
                    return;
                }
                if (status == 0 && !*overflowed) {
                    done(std::move(*output));
                } else {
                    done(std::nullopt);
                }
            });
        if (!started) {
            TavrinLog::media().error("Comando de MediaRemote fallido (%{public}s): %{public}s",
                                     command.arguments.empty() ? std::string() : command.arguments.front(),
                                     started.error().message);
            // No child was started to report an exit, so the completion is answered here;
            // otherwise a fetch would stay without an answer.
            if (done) {
                done(std::nullopt);
            }
            return;
        }
        // The timer keeps its own reference to the child, as the state does not store one-shot
        // children. Ending a child that hangs also brings its run to the exit callback.
        session.performAfter(kOneShotLimitSeconds, [child = started.value()] { child->terminate(); });
    }
};

MediaRemoteAdapterProcess::MediaRemoteAdapterProcess(MediaRemoteAdapterLocation location,
                                                     platform::MediaSession& session,
                                                     platform::RunLoop& mainLoop)
    : location_(std::move(location)), session_(session), state_(std::make_shared<State>(session, mainLoop)) {}

MediaRemoteAdapterProcess::~MediaRemoteAdapterProcess() = default;

std::vector<std::string>
MediaRemoteAdapterProcess::adapterEnvironment(const std::vector<std::string>& environment) {
    std::vector<std::string> kept;
    kept.reserve(environment.size());
    for (const std::string& entry : environment) {
        // An entry without "=" is taken as a name in full, because find then gives npos. Only this
        // copy is upper-cased; a kept entry is passed on with its own spelling.
        std::string name = entry.substr(0, entry.find('='));
        for (char& c : name) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        bool scrubbed = false;
        for (std::string_view prefix : kScrubbedPrefixes) {
            scrubbed = scrubbed || std::string_view(name).starts_with(prefix);
        }
        if (!scrubbed) {
            kept.push_back(entry);
        }
    }
    return kept;
}

std::optional<std::int64_t> MediaRemoteAdapterProcess::seekMicros(double seconds) {
    if (!std::isfinite(seconds)) {
        return std::nullopt;
    }
    const double micros = std::max(seconds, 0.0) * 1'000'000.0;
    // Checked before the cast, because converting a double outside the integer's range is
    // undefined. 1.5 gives 1500000 and -3 gives 0, while 1e13 seconds would be 1e19 microseconds,
    // above 2^63 (about 9.22e18), and gives none. A product that overflowed to infinity fails here
    // too.
    if (!(micros < kInt64Bound)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(micros);
}

namespace {

platform::MediaSession::Command makeCommand(const MediaRemoteAdapterLocation& location,
                                            const platform::MediaSession& session,
                                            std::vector<std::string> arguments) {
    return {location.executablePath, std::move(arguments),
            MediaRemoteAdapterProcess::adapterEnvironment(session.environment())};
}

} // namespace

void MediaRemoteAdapterProcess::startStreaming(Receiver onUpdate) {
    std::weak_ptr<State> weak = state_;
    session_.perform([weak, onUpdate = std::move(onUpdate), location = location_] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // Skipped while a stream is held, since the match goes by executable and argument and
        // would hit our own child as well.
        if (!self->streamProcess) {
            self->terminateLeftoverStreams(location.executablePath);
        }
        // Replaced even when a stream is already running. The launch below then does nothing, and
        // the new receiver first hears of the next applied record.
        self->onUpdate = onUpdate;
        self->wantsStream = true;
        self->launchStreamIfNeeded(makeCommand(location, self->session, kStreamArguments));
    });
}

void MediaRemoteAdapterProcess::stopStreaming() {
    std::weak_ptr<State> weak = state_;
    session_.perform([weak] {
        if (auto self = weak.lock()) {
            self->stopStream();
            self->resetStream();
        }
    });
}

void MediaRemoteAdapterProcess::stopStreamingNow() {
    std::shared_ptr<State> self = state_;
    session_.performAndWait([self] {
        // stopStream drops the state's reference to the child, so a copy is taken first to have
        // something to wait on. The wait is limited to one second.
        std::shared_ptr<platform::ChildProcess> stream = self->streamProcess;
        self->stopStream();
        if (stream) {
            stream->waitForExit(kStopWaitSeconds);
        }
    });
}

void MediaRemoteAdapterProcess::fetchNowPlaying(Receiver completion) {
    std::weak_ptr<State> weak = state_;
    // Taken out of the state so that a one-shot answer can still be posted after the state is
    // gone. The loop itself must outlive the run.
    platform::RunLoop* mainLoop = &state_->mainLoop;
    auto command = makeCommand(location_, session_, kGetArguments);
    session_.perform([weak, mainLoop, command = std::move(command), completion = std::move(completion)] {
        auto self = weak.lock();
        // In this case the completion is not called at all, not even with none.
        if (!self) {
            return;
        }
        // A stream that was launched but has not printed a record is no source yet: its state was
        // just reset and would answer none although a player may be active.
        if (self->streamProcess && self->heardStream) {
            // A running stream reports every change as it comes (the position
            // with the time it was read): what it last said is what another
            // adapter started only to read once would answer.
            mainLoop->post([completion, result = self->streamedNowPlaying()] {
                if (completion) {
                    completion(result);
                }
            });
            return;
        }
        self->runOneShot(command, [mainLoop, completion](std::optional<State::Bytes> output) {
            std::optional<NowPlayingFields> result;
            if (output) {
                // The whole output is read as one JSON value, not cut into lines. A closing line
                // feed is mere white space, but a second object after the first makes the answer
                // none.
                if (auto object = JSONLineBuffer::parseObject(*output)) {
                    NowPlayingFields fields(*object, artworkOf(*object));
                    if (fields.hasMedia()) {
                        result = std::move(fields);
                    }
                }
            }
            mainLoop->post([completion, result = std::move(result)] {
                if (completion) {
                    completion(result);
                }
            });
        });
    });
}

void MediaRemoteAdapterProcess::send(int command) {
    std::weak_ptr<State> weak = state_;
    // The code travels as decimal text: nextTrack runs the adapter with "send" and "4". With no
    // completion, the exit status goes unused.
    auto launch = makeCommand(location_, session_, {"send", std::to_string(command)});
    session_.perform([weak, launch = std::move(launch)] {
        if (auto self = weak.lock()) {
            self->runOneShot(launch, nullptr);
        }
    });
}

void MediaRemoteAdapterProcess::seek(double seconds) {
    const auto micros = seekMicros(seconds);
    if (!micros) {
        return;
    }
    std::weak_ptr<State> weak = state_;
    // Whole microseconds as text, so 12.5 seconds is sent as "12500000".
    auto launch = makeCommand(location_, session_, {"seek", std::to_string(*micros)});
    session_.perform([weak, launch = std::move(launch)] {
        if (auto self = weak.lock()) {
            self->runOneShot(launch, nullptr);
        }
    });
}
