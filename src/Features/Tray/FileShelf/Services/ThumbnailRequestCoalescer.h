#pragma once

#include "Features/Tray/FileShelf/Services/ThumbnailMemoryCache.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Lets the requests for one key share one rendering. Main thread only.
class ThumbnailRequestCoalescer final {
public:
    using Completion = std::function<void(ThumbnailImagePtr)>;
    // Starts a rendering; calls its argument once, on the main thread.
    using Operation = std::function<void(Completion)>;

    // Runs `operation` unless one for `key` is under way already; either way
    // `completion` gets the result of the running one. A waiter that loses
    // interest does not stop the rendering.
    void coordinate(const std::string& key, Operation operation, Completion completion);
    bool isInFlight(const std::string& key) const { return inFlightOperations_->contains(key); }

private:
    using Table = std::unordered_map<std::string, std::vector<Completion>>;
    std::shared_ptr<Table> inFlightOperations_ = std::make_shared<Table>();
};
