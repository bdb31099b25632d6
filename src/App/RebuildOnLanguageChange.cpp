#include "App/RebuildOnLanguageChange.h"

#include "Core/Localization/LocalizationManager.h"
#include "Platform/Locale.h"

#include <QVBoxLayout>

RebuildOnLanguageChange::RebuildOnLanguageChange(LocalizationManager& localization, Builder build,
                                                 QWidget* parent)
    : QWidget(parent), build_(std::move(build)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A new subscriber gets the current language at once: that builds the first tree.
    languageSubscription_ = localization.effectiveLanguage().subscribe([this](const std::string& language) {
        if (content_ == nullptr || language != builtLanguage_) {
            rebuild(language);
        }
    });
}

RebuildOnLanguageChange::~RebuildOnLanguageChange() = default;

void RebuildOnLanguageChange::rebuild(const std::string& language) {
    if (content_ != nullptr) {
        // Later, not now: the change may come from a control of the old tree
        // (the language picker), still running its click when the record is
        // published.
        layout()->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
    }
    builtLanguage_ = language;
    // Set on the host, so the new tree takes it as it is put in place: the
    // language the tree is built in, the region the application formats with.
    setLocale(qtLocale(LocalizationManager::locale(language, LocalizationManager::appLocale())));
    if (!build_) {
        return;
    }
    if (auto tree = build_()) {
        content_ = tree.release();
        content_->setParent(this);
        layout()->addWidget(content_);
        content_->show();
    }
}

QLocale RebuildOnLanguageChange::qtLocale(const platform::Locale& locale) {
    // By code rather than by name: Qt reads neither the keywords nor the
    // variants an identifier may carry ("@calendar=...", "_POSIX").
    const QLocale::Language language = QLocale::codeToLanguage(QString::fromStdString(locale.language()));
    const std::string region = locale.region();
    const QLocale::Territory territory =
        region.empty() ? QLocale::AnyTerritory : QLocale::codeToTerritory(QString::fromStdString(region));
    return QLocale(language, territory);
}
