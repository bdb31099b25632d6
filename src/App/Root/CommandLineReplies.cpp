/*
 * Builds the two texts printed for the command line, straight from the resource bundle found
 * beside the executable. Both replies locate the bundle, look their key up through text() and add
 * the line break, so they need no running application.
 */
#include "App/Root/CommandLineReplies.h"

#include "Core/Architecture/TavrinBranding.h"
#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Core/Architecture/TavrinResources.h"
#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Platform/Files.h"
#include "Platform/Linux/EnvironmentSystemLocale.h"

#include <memory>

namespace {

std::shared_ptr<const platform::Bundle> resources() {
    return TavrinResources::locate(TavrinResources::mainBundleFor(platform::files::executablePath()));
}

// The key's text in the session's language; the key itself when the
// resource bundle is missing, so that a broken install still answers.
std::string text(const platform::Bundle* bundle, const char* key) {
    if (bundle == nullptr) {
        return key;
    }
    // A key without a text in the resolved language also comes back as the key.
    const platform::EnvironmentSystemLocale locale(platform::processEnvironment());
    const std::string language = LocalizationManager::resolve("system", locale.preferredLanguages());
    return bundle->localizedString(key, {language}).value_or(key);
}

} // namespace

std::string CommandLineReplies::help() {
    const auto bundle = resources();
    return text(bundle.get(), "cli.help") + "\n";
}

std::string CommandLineReplies::version() {
    const auto bundle = resources();
    // Without a bundle the branding is built from an empty dictionary, and the format handed on is
    // just "cli.version".
    const TavrinBranding branding(bundle ? TavrinInfoDictionary::ofBundle(*bundle) : TavrinInfoDictionary());
    return locDetail::formatWith("cli.version", text(bundle.get(), "cli.version"), branding.appName(),
                                 branding.appVersion(), branding.appBuild()) +
           "\n";
}
