#include "Platform/Linux/Mpris/AdapterCommandLine.h"

#include <charconv>

namespace platform::mpris {
namespace {

std::optional<std::int64_t> decimal(const std::string& text) {
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool hasReadingFlags(std::span<const std::string> flags) {
    return flags.size() == 2 && ((flags[0] == "--micros" && flags[1] == "--allow-missing-title") ||
                                 (flags[0] == "--allow-missing-title" && flags[1] == "--micros"));
}

} // namespace

const char* mprisMethod(TransportCommand command) {
    switch (command) {
    case TransportCommand::play:
        return "Play";
    case TransportCommand::pause:
        return "Pause";
    case TransportCommand::playPause:
        return "PlayPause";
    case TransportCommand::stop:
        return "Stop";
    case TransportCommand::next:
        return "Next";
    case TransportCommand::previous:
        return "Previous";
    }
    return "Play";
}

std::optional<AdapterCommand> parseAdapterCommand(std::span<const std::string> arguments) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    const std::string& word = arguments[0];
    const auto rest = arguments.subspan(1);
    AdapterCommand command;
    if (word == "stream" || word == "get") {
        if (!hasReadingFlags(rest)) {
            return std::nullopt;
        }
        command.kind = word == "stream" ? AdapterCommand::Kind::stream : AdapterCommand::Kind::get;
        return command;
    }
    if (rest.size() != 1) {
        return std::nullopt;
    }
    const auto number = decimal(rest[0]);
    if (!number) {
        return std::nullopt;
    }
    if (word == "send") {
        static constexpr TransportCommand kByCode[] = {
            TransportCommand::play, TransportCommand::pause, TransportCommand::playPause,
            TransportCommand::stop, TransportCommand::next,  TransportCommand::previous};
        if (*number < 0 || *number >= static_cast<std::int64_t>(std::size(kByCode))) {
            return std::nullopt;
        }
        command.kind = AdapterCommand::Kind::send;
        command.transport = kByCode[*number];
        return command;
    }
    if (word == "seek") {
        if (*number < 0) {
            return std::nullopt;
        }
        command.kind = AdapterCommand::Kind::seek;
        command.positionMicros = *number;
        return command;
    }
    return std::nullopt;
}

} // namespace platform::mpris
