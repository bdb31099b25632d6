/*
 * Folds a stream of adapter records into one JSON object. All checks come before the first write,
 * so a refused record cannot leave the state half changed.
 */
#include "Features/Zodiz/Music/Services/NowPlayingStreamState.h"

bool NowPlayingStreamState::apply(const nlohmann::json& message) {
    if (!message.is_object()) {
        return false;
    }
    const auto type = message.find("type");
    if (type == message.end() || !type->is_string() || type->get_ref<const std::string&>() != "data") {
        return false;
    }
    const auto payload = message.find("payload");
    if (payload == message.end() || !payload->is_object()) {
        return false;
    }
    const auto diff = message.find("diff");
    const bool isChange = diff != message.end() && diff->is_boolean() && diff->get<bool>();
    if (!isChange) {
        // A full record starts from nothing, so keys it does not mention are gone.
        values_ = nlohmann::json::object();
    }
    for (auto item = payload->begin(); item != payload->end(); ++item) {
        // With title A and album B held, a change of title to C and album to null leaves only
        // title C.
        if (item->is_null()) {
            values_.erase(item.key());
        } else {
            values_[item.key()] = item.value();
        }
    }
    return true;
}
