/*
 * Implements the notice centre's interface with empty bodies, yet still hands out a real published
 * slot and a real signal, so a caller can subscribe as usual.
 */
#pragma once

#include "Features/Zodiz/Notices/ZodizNoticeCenterProtocol.h"

// Absent: stands in until the notice centre exists. No notice is ever shown.
class AbsentZodizNoticeCenter final : public ZodizNoticeCenterProtocol {
public:
    platform::Published<std::optional<ZodizNotice>>& current() override { return current_; }
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }
    using ZodizNoticeCenterProtocol::show;
    void show(const std::string&, std::optional<TavrinNoticeAction>) override {}
    void dismiss() override {}
    void perform(TavrinNoticeAction) override {}

private:
    // Starts as none, and no method of this class assigns it.
    platform::Published<std::optional<ZodizNotice>> current_;
    platform::Subject<platform::Signal> willChange_;
};
