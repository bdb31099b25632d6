#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the clicks on a disk map view mean. A press and a release on the same
// item select it; a double click opens the item under it. The first click of
// a double click may already have changed what the view shows (selecting a
// folder that was selected enters it), and then the second would land on a
// child the user never saw: such a double click opens nothing. Main thread.
class DiskMapClickSequence final {
public:
    // The view shows other items now.
    void contentChanged() {
        ++generation_;
        pressed_.reset();
    }
    void press(std::string path) {
        pressed_ = std::move(path);
        clicked_.reset();
    }
    // Whether the release completes a click on `path` (none: on no item).
    bool release(const std::optional<std::string>& path) {
        const bool click = pressed_ && path && *pressed_ == *path;
        pressed_.reset();
        if (click) {
            clicked_ = generation_;
        }
        return click;
    }
    // Whether the double click may open what it landed on. The release that
    // follows it is no click.
    bool doubleClick() {
        pressed_.reset();
        const bool same = !clicked_ || *clicked_ == generation_;
        clicked_.reset();
        return same;
    }

private:
    std::uint64_t generation_ = 0;
    std::optional<std::string> pressed_;
    std::optional<std::uint64_t> clicked_;
};
