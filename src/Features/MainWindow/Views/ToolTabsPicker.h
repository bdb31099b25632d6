#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"

#include <functional>

// The two-segment switch between a page's content and its options: false
// shows the content, true the options. Main thread only.
class ToolTabsPicker final : public QWidget {
    Q_OBJECT

public:
    // `contentTitle` is already localized.
    ToolTabsPicker(bool showsOptions, const QString& contentTitle, std::function<void(bool)> onChange,
                   QWidget* parent = nullptr);
    ~ToolTabsPicker() override;

    bool showsOptions() const;
    // The caller's value, shown without reporting back.
    void setShowsOptions(bool showsOptions);
    TavrinSegmentedControl<bool>* control() const { return control_; }

private:
    TavrinSegmentedControl<bool>* control_;
};
