/*
 * Keeps two first-in, first-out queues of completions, one for status questions and one for grant
 * requests; a deliver call takes one entry and runs it on the caller's thread. Setters change what
 * later answers say, while counters and logs record what was asked. Only the automation answers
 * and their call log are guarded by the mutex, so calls that touch the other state from several
 * threads need outside synchronisation.
 */
#pragma once

#include "Platform/Permissions.h"

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

// Permission gates under the test's control. Notification answers are held
// until the test delivers them (deliverAuthorization / deliverGrant), unless
// `immediate` answers at once with the current settings, so a test can check
// what happens before and after the desktop answers.
class FakePermissions final : public Permissions {
public:
    explicit FakePermissions(bool immediate = false) : immediate_(immediate) {}

    // --- test controls ---
    void setAccessibilityTrusted(bool trusted) { accessibilityTrusted_ = trusted; }
    void setNotificationAuthorization(NotificationAuthorization status) { authorization_ = status; }
    // What a request answers; also what it stores as the decision.
    void setRequestGrants(bool grants) { requestGrants_ = grants; }
    // Replaces an earlier answer for the same target.
    void setAutomationAnswer(const std::string& target, AutomationAnswer answer) {
        std::lock_guard lock(mutex_);
        automation_[target] = answer;
    }
    void setHasSettingsPages(bool has) { hasPages_ = has; }
    void setFullDiskAccess(bool granted) { fullDiskAccess_ = granted; }

    // Answers the oldest pending status question with the current setting.
    bool deliverAuthorization() {
        if (pendingStatus_.empty()) {
            return false;
        }
        // The handler leaves the queue before it runs, so it can ask again or deliver the next
        // answer without meeting itself at the front.
        auto handler = std::move(pendingStatus_.front());
        pendingStatus_.pop_front();
        // The setting is read now, not when the question was asked: ask, set a new status, then
        // deliver, and the handler gets the new one.
        handler(authorization_);
        return true;
    }
    // Answers the oldest pending request with setRequestGrants().
    bool deliverGrant() {
        if (pendingRequests_.empty()) {
            return false;
        }
        auto handler = std::move(pendingRequests_.front());
        pendingRequests_.pop_front();
        handler(requestGrants_);
        return true;
    }
    std::size_t pendingAuthorizationCount() const { return pendingStatus_.size(); }
    std::size_t pendingGrantCount() const { return pendingRequests_.size(); }

    int accessibilityPromptCount() const { return accessibilityPrompts_; }
    int authorizationQuestionCount() const { return statusQuestions_; }
    int authorizationRequestCount() const { return requests_; }
    const std::vector<SettingsPage>& openedPages() const { return opened_; }
    struct AutomationCall {
        std::string target;
        bool askUser;
    };
    // Returns a copy made under the lock, since a reference could be read while another thread
    // appends.
    std::vector<AutomationCall> automationCalls() const {
        std::lock_guard lock(mutex_);
        return automationCalls_;
    }

    // --- Permissions ---
    bool isAccessibilityTrusted() override { return accessibilityTrusted_; }
    // Counts the prompt even when trust is already given, and answers from the current setting
    // without changing it.
    bool requestAccessibilityTrust() override {
        ++accessibilityPrompts_;
        return accessibilityTrusted_;
    }
    bool hasFullDiskAccess() override { return fullDiskAccess_; }
    void notificationAuthorization(AuthorizationHandler completion) override {
        ++statusQuestions_;
        // Here the completion runs before this call returns, so nothing is queued and the deliver
        // calls find nothing.
        if (immediate_) {
            completion(authorization_);
            return;
        }
        pendingStatus_.push_back(std::move(completion));
    }
    void requestNotificationAuthorization(GrantHandler completion) override {
        ++requests_;
        if (immediate_) {
            completion(requestGrants_);
            return;
        }
        pendingRequests_.push_back(std::move(completion));
    }
    // The call is logged before the lookup, so targets without a set answer show up too and get
    // `unavailable`. `askUser` is only recorded and doesn't affect the answer.
    AutomationAnswer automationPermission(std::string_view target, bool askUser) override {
        std::lock_guard lock(mutex_);
        automationCalls_.push_back({std::string(target), askUser});
        auto it = automation_.find(std::string(target));
        return it == automation_.end() ? AutomationAnswer::unavailable : it->second;
    }
    // The page is logged even when the result is false.
    bool openSettingsPage(SettingsPage page) override {
        opened_.push_back(page);
        return hasPages_;
    }

private:
    bool immediate_;
    bool accessibilityTrusted_ = false;
    NotificationAuthorization authorization_ = NotificationAuthorization::notDetermined;
    bool requestGrants_ = false;
    bool hasPages_ = true;
    bool fullDiskAccess_ = false;
    int accessibilityPrompts_ = 0;
    int statusQuestions_ = 0;
    int requests_ = 0;
    std::deque<AuthorizationHandler> pendingStatus_;
    std::deque<GrantHandler> pendingRequests_;
    std::vector<SettingsPage> opened_;
    // Mutable so that the const automationCalls() can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, AutomationAnswer> automation_;
    std::vector<AutomationCall> automationCalls_;
};

} // namespace platform::testing
