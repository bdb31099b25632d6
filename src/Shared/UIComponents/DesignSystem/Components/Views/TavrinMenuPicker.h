#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinMenuPickerModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinMenuPickerView.h"

#include <functional>
#include <utility>
#include <vector>

// The themed drop-down chooser over values of any equality-comparable type.
// The selection belongs to the caller, reached through a getter and a
// setter (or a published value): the picker reads it whenever it draws or
// opens, and writes the chosen option's value, also when it was chosen
// already. Option titles are shown verbatim (callers pass localized text).
template <class Value> class TavrinMenuPicker final : public TavrinMenuPickerView {
public:
    using Option = TavrinMenuOption<Value>;
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;

    TavrinMenuPicker(const QString& label, Getter get, Setter set, std::vector<Option> options,
                     QWidget* parent = nullptr)
        : TavrinMenuPickerView(label, parent), get_(std::move(get)), set_(std::move(set)),
          options_(std::move(options)) {}

    // Bound to a published value, which must outlive the picker; the
    // picker redraws whenever it changes.
    TavrinMenuPicker(const QString& label, platform::Published<Value>& selection, std::vector<Option> options,
                     QWidget* parent = nullptr)
        : TavrinMenuPicker(
              label, [&selection] { return selection.get(); },
              [&selection](const Value& value) { selection.set(value); }, std::move(options), parent) {
        changes_ = selection.subscribeChanges([this](const Value&) { selectionChanged(); });
    }

    Value selection() const { return get_(); }
    const std::vector<Option>& options() const { return options_; }

protected:
    std::vector<std::string> optionTitles() const override {
        std::vector<std::string> titles;
        titles.reserve(options_.size());
        for (const auto& option : options_) {
            titles.push_back(option.title);
        }
        return titles;
    }
    std::vector<bool> checkedOptions() const override {
        return TavrinMenuPickerModel::checkedOptions(options_, get_());
    }
    std::string currentTitle() const override {
        return TavrinMenuPickerModel::selectedTitle(options_, get_());
    }
    void choose(std::size_t index) override {
        if (index >= options_.size()) {
            return;
        }
        // A copy: the setter may rebuild what holds this picker's options.
        const Value chosen = options_[index].value;
        auto set = set_;
        set(chosen);
    }

private:
    Getter get_;
    Setter set_;
    std::vector<Option> options_;
    platform::Subscription changes_;
};
