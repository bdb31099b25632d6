#pragma once

#include "Platform/AppWindows.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

// Everything done to the fake windows and the application, in order, as
// "hub.setContent", "policy.regular", "activate" and so on.
using WindowJournal = std::vector<std::string>;

// A window that only keeps its state and writes what is done to it.
class FakeAppWindow final : public AppWindow {
public:
    FakeAppWindow(std::string name, Rect frame, Rect centerArea, WindowJournal& journal)
        : name_(std::move(name)), frame_(frame), centerArea_(centerArea), journal_(journal) {}

    Rect frame() const override { return frame_; }
    void setFrame(const Rect& frame) override {
        note("setFrame");
        frame_ = frame;
    }
    void center() override {
        note("center");
        frame_.x = centerArea_.x + (centerArea_.width - frame_.width) / 2;
        frame_.y = centerArea_.y + (centerArea_.height - frame_.height) / 2;
    }
    void setTitle(const std::string& title) override { title_ = title; }
    bool isVisible() const override { return visible_; }
    bool isMinimized() const override { return minimized_; }
    void deminiaturize() override {
        note("deminiaturize");
        minimized_ = false;
        visible_ = true;
    }
    void orderFrontRegardless() override {
        note("orderFrontRegardless");
        visible_ = true;
    }
    void makeKeyAndOrderFront() override {
        note("makeKeyAndOrderFront");
        visible_ = true;
    }
    void close() override {
        note("close");
        if (willClose_) {
            willClose_();
        }
        visible_ = false;
        minimized_ = false;
    }
    void setContent() override {
        note("setContent");
        content_ = true;
        ++contentBuilds;
    }
    void removeContent() override {
        note("removeContent");
        content_ = false;
    }
    bool hasContent() const override { return content_; }
    void setWillClose(std::function<void()> handler) override { willClose_ = std::move(handler); }
    void setSettingsCommand(std::function<void()> handler) override { settingsCommand_ = std::move(handler); }

    // --- test controls ---
    const std::string& title() const { return title_; }
    void minimize() {
        minimized_ = true;
        visible_ = false;
    }
    // Moves the window as the user would, without a journal line.
    void place(const Rect& frame) { frame_ = frame; }
    bool triggerSettingsCommand() {
        if (!settingsCommand_) {
            return false;
        }
        settingsCommand_();
        return true;
    }
    int contentBuilds = 0;

private:
    void note(const char* what) { journal_.push_back(name_ + "." + what); }

    std::string name_;
    Rect frame_;
    Rect centerArea_;
    WindowJournal& journal_;
    std::string title_;
    bool visible_ = false;
    bool minimized_ = false;
    bool content_ = false;
    std::function<void()> willClose_;
    std::function<void()> settingsCommand_;
};

// Creates fake windows of the sizes the real ones have, centred on
// `centerArea` (by default the origin's 1920 × 1080 screen).
class FakeAppWindows final : public AppWindows {
public:
    std::shared_ptr<AppWindow> createHubWindow(const std::string& title) override {
        journal.push_back("hub.create");
        hub = std::make_shared<FakeAppWindow>("hub", Rect{0, 0, 1080, 680}, centerArea, journal);
        hub->setTitle(title);
        ++hubCreations;
        return hub;
    }
    std::shared_ptr<AppWindow> createOnboardingWindow(OnboardingContent content) override {
        journal.push_back("onboarding.create");
        onboarding = std::make_shared<FakeAppWindow>("onboarding", Rect{0, 0, 660, 580}, centerArea, journal);
        onboardingContent = std::move(content);
        ++onboardingCreations;
        return onboarding;
    }
    std::optional<Rect> visibleFrame(const Rect& screenFrame) const override {
        for (const auto& [frame, visible] : visibleFrames) {
            if (frame == screenFrame) {
                return visible;
            }
        }
        return std::nullopt;
    }
    ActivationPolicy activationPolicy() const override { return policy; }
    void setActivationPolicy(ActivationPolicy next) override {
        journal.push_back(next == ActivationPolicy::regular ? "policy.regular" : "policy.accessory");
        policy = next;
    }
    void activate() override {
        journal.push_back("activate");
        ++activations;
    }
    void setQuitCommand(std::function<void()> command) override { quitCommand_ = std::move(command); }

    // Ctrl+Q in one of the windows; false when nothing is set to run.
    bool triggerQuitCommand() {
        if (!quitCommand_) {
            return false;
        }
        quitCommand_();
        return true;
    }

    // --- test controls and records ---
    Rect centerArea{0, 0, 1920, 1080};
    // Screen frame → its visible frame.
    std::vector<std::pair<Rect, Rect>> visibleFrames;
    ActivationPolicy policy = ActivationPolicy::accessory;
    WindowJournal journal;
    // The last windows made; the coordinator may have let go of them since.
    std::shared_ptr<FakeAppWindow> hub;
    std::shared_ptr<FakeAppWindow> onboarding;
    OnboardingContent onboardingContent;
    int hubCreations = 0;
    int onboardingCreations = 0;
    int activations = 0;

private:
    std::function<void()> quitCommand_;
};

} // namespace platform::testing
