#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class LocalizationManager;

// Hosts a view tree built by `build` and builds it again, from scratch, each
// time the effective language changes, so every text in it is looked up anew.
// The old tree is discarded with its state and subscriptions. Main thread only;
// the localization manager must outlive the host.
class RebuildOnLanguageChange final : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<std::unique_ptr<QWidget>()>;

    RebuildOnLanguageChange(LocalizationManager& localization, Builder build, QWidget* parent = nullptr);
    ~RebuildOnLanguageChange() override;

    // The tree shown now; none when the builder gave none.
    QWidget* content() const { return content_; }
    // The language the shown tree was built in.
    const std::string& builtLanguage() const { return builtLanguage_; }

private:
    void rebuild(const std::string& language);

    Builder build_;
    QWidget* content_ = nullptr;
    std::string builtLanguage_;
    platform::Subscription languageSubscription_;
};
