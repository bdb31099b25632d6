#pragma once

#include <memory>
#include <utility>

// What a view builder hands back, with its concrete type hidden. The core
// never looks inside: the UI layer derives from TavrinViewContent to carry
// its widget and takes it out again where it draws.
class TavrinViewContent {
public:
    virtual ~TavrinViewContent() = default;
};

// A move-only handle on one built view; the empty handle is the empty view.
class TavrinAnyView final {
public:
    TavrinAnyView() = default;
    explicit TavrinAnyView(std::unique_ptr<TavrinViewContent> content) : content_(std::move(content)) {}
    TavrinAnyView(TavrinAnyView&&) noexcept = default;
    TavrinAnyView& operator=(TavrinAnyView&&) noexcept = default;
    TavrinAnyView(const TavrinAnyView&) = delete;
    TavrinAnyView& operator=(const TavrinAnyView&) = delete;

    bool isEmpty() const { return content_ == nullptr; }
    TavrinViewContent* content() const { return content_.get(); }
    // The content as the concrete type the UI layer put in, or null.
    template <class T> T* as() const { return dynamic_cast<T*>(content_.get()); }
    std::unique_ptr<TavrinViewContent> release() { return std::move(content_); }

private:
    std::unique_ptr<TavrinViewContent> content_;
};
