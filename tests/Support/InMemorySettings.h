#pragma once

#include <functional>

#include "Core/SystemServices/SettingsManagerProtocol.h"

namespace tavrin::testing {

// A settings store that only holds and publishes the record: for services
// that read the settings, without the user defaults behind the real store.
class InMemorySettings final : public SettingsManagerProtocol {
public:
    const TavrinSettings& settings() const override { return record_.get(); }
    void updateSettings(const TavrinSettings& settings) override { record_.set(settings); }
    platform::Published<TavrinSettings>& settingsPublisher() override { return record_; }

    // Publishes a copy of the current record with `change` applied.
    void edit(const std::function<void(TavrinSettings&)>& change) {
        auto next = record_.get();
        change(next);
        record_.set(next);
    }

private:
    platform::Published<TavrinSettings> record_;
};

} // namespace tavrin::testing
