#pragma once

#include "Core/Modules/TavrinAnyView.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

// A widget carried through the core's view handles, the one carrier every
// module's views use: the hub and the notch take it out and parent it where
// it draws. It is either built already (the handle owns it until then) or
// built only when it is placed, under its parent, for a view that reads its
// surroundings as it is made. Main thread only.
class TavrinWidgetView final : public TavrinViewContent {
public:
    using Build = std::function<QWidget*(QWidget* parent)>;

    explicit TavrinWidgetView(std::unique_ptr<QWidget> widget) : widget_(std::move(widget)) {}
    explicit TavrinWidgetView(Build build) : build_(std::move(build)) {}

    static TavrinAnyView make(std::unique_ptr<QWidget> widget) {
        return TavrinAnyView(std::make_unique<TavrinWidgetView>(std::move(widget)));
    }
    static TavrinAnyView later(Build build) {
        return TavrinAnyView(std::make_unique<TavrinWidgetView>(std::move(build)));
    }
    // A `View` over the installed `Service` and `arguments`; the empty view
    // when no service is installed (as in a test without one).
    template <class Service, class View, class... Arguments>
    static TavrinAnyView over(Arguments&&... arguments) {
        if (!Service::hasShared()) {
            return {};
        }
        return make(std::make_unique<View>(Service::shared(), std::forward<Arguments>(arguments)...));
    }

    // The widget built already, else null.
    QWidget* widget() const { return widget_.get(); }
    std::unique_ptr<QWidget> take() { return std::move(widget_); }

    // The carried widget under `parent`, built now if it waited for one; null
    // for an empty handle or a builder that gave nothing.
    static QWidget* place(TavrinAnyView& view, QWidget* parent) {
        auto* carried = view.as<TavrinWidgetView>();
        if (carried == nullptr) {
            return nullptr;
        }
        if (carried->build_) {
            return carried->build_(parent);
        }
        auto widget = carried->take();
        if (widget) {
            widget->setParent(parent);
        }
        return widget.release();
    }

private:
    std::unique_ptr<QWidget> widget_;
    Build build_;
};
