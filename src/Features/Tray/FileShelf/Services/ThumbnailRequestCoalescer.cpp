#include "Features/Tray/FileShelf/Services/ThumbnailRequestCoalescer.h"

void ThumbnailRequestCoalescer::coordinate(const std::string& key, Operation operation,
                                           Completion completion) {
    if (const auto running = inFlightOperations_->find(key); running != inFlightOperations_->end()) {
        running->second.push_back(std::move(completion));
        return;
    }
    (*inFlightOperations_)[key].push_back(std::move(completion));
    // The table is held by the answer itself, so a rendering that ends after
    // its coalescer still reaches everyone who waited for it.
    operation([table = inFlightOperations_, key](ThumbnailImagePtr image) {
        const auto running = table->find(key);
        if (running == table->end()) {
            return;
        }
        auto waiters = std::move(running->second);
        table->erase(running);
        for (auto& waiter : waiters) {
            waiter(image);
        }
    });
}
