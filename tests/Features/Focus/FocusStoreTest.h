#pragma once

#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tavrin::testing {

// What a file of the focus module's stores holds now; empty while there is none.
inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The keys of each object of a stored array, in the order the file has them.
inline std::vector<std::vector<std::string>> keyOrders(const std::string& text) {
    std::vector<std::vector<std::string>> orders;
    for (const auto& object : nlohmann::ordered_json::parse(text)) {
        auto& keys = orders.emplace_back();
        for (const auto& [key, value] : object.items()) {
            keys.push_back(key);
        }
    }
    return orders;
}

// Writes `text` as the whole of the file, as a damaged or older one would be left.
inline void writeText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p);
    out << text;
}

// What a store of the focus module stands on in a test: a clock at
// 2026-12-21T04:28:00Z, a run loop on it, a background worker that runs
// when told, and a folder of its own for the file.
class FocusStoreTest : public ::testing::Test {
protected:
    platform::testing::FakeClock clock{819520080.0};
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBackground background;
    TempDir dir;
};

} // namespace tavrin::testing
