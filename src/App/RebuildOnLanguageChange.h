#pragma once

#include "Platform/Published.h"

#include <QLocale>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class LocalizationManager;

namespace platform {
class Locale;
}

// Hosts a view tree built by `build` and builds it again, from scratch, each
// time the effective language changes, so every text in it is looked up anew.
// The old tree is hidden at once and discarded, with its state and
// subscriptions, once control is back in the event loop. Each new tree
// gets the application's locale (the chosen language with the system's
// region) as its Qt locale, so the toolkit's own numbers and dates agree with
// the texts. Main thread only; the localization manager must outlive the host.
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

    // The Qt locale that stands for a locale identifier ("en_DE",
    // "es_US@calendar=gregorian"). Qt knows fewer language and region pairs
    // than the identifier can name: the language always carries over.
    static QLocale qtLocale(const platform::Locale& locale);

private:
    void rebuild(const std::string& language);

    Builder build_;
    QWidget* content_ = nullptr;
    std::string builtLanguage_;
    platform::Subscription languageSubscription_;
};
