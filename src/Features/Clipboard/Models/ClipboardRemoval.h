#pragma once

#include "Features/Clipboard/Models/ImageClipItem.h"
#include "Features/Clipboard/Models/TextItem.h"

#include <string>
#include <vector>

// The removal waiting for undo: the entries taken out, each with the index it
// had in its list just before. Each removal holds texts or images; undo puts
// texts back before images.
struct ClipboardRemoval final {
    template <class Record> struct Placed final {
        int offset = 0;
        Record item;
        friend bool operator==(const Placed&, const Placed&) = default;
    };

    // New for every removal: tells one pending removal from the next.
    std::string id;
    // In ascending offset order.
    std::vector<Placed<TextItem>> texts;
    std::vector<Placed<ImageClipItem>> images;

    int count() const { return static_cast<int>(texts.size() + images.size()); }
    bool isImages() const { return texts.empty(); }

    friend bool operator==(const ClipboardRemoval&, const ClipboardRemoval&) = default;
};
