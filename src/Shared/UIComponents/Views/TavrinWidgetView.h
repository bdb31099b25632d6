#pragma once

#include "Core/Modules/TavrinAnyView.h"

#include <QWidget>
#include <memory>

// A built widget carried through the core's view handles, the one carrier
// every module's hub views use: the hub takes it out with take() and parents
// it where it draws. Until then the handle owns it. Main thread only.
class TavrinWidgetView final : public TavrinViewContent {
public:
    explicit TavrinWidgetView(std::unique_ptr<QWidget> widget) : widget_(std::move(widget)) {}

    static TavrinAnyView make(std::unique_ptr<QWidget> widget) {
        return TavrinAnyView(std::make_unique<TavrinWidgetView>(std::move(widget)));
    }

    QWidget* widget() const { return widget_.get(); }
    std::unique_ptr<QWidget> take() { return std::move(widget_); }

private:
    std::unique_ptr<QWidget> widget_;
};
