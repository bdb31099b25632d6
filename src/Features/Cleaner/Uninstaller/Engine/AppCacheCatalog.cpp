#include "Features/Cleaner/Uninstaller/Engine/AppCacheCatalog.h"

#include "Core/Localization/Loc.h"

namespace AppCacheCatalog {

namespace {

constexpr std::string_view kWebCache = locKey("appCache.item.webCache");
constexpr std::string_view kCodeCache = locKey("appCache.item.codeCache");
constexpr std::string_view kGpuCache = locKey("appCache.item.gpuCache");
constexpr std::string_view kServiceWorkerCache = locKey("appCache.item.serviceWorkerCache");
constexpr std::string_view kExtensionDownloads = locKey("appCache.item.extensionDownloads");
constexpr std::string_view kMusicCache = locKey("appCache.item.musicCache");

Row row(Base base, std::string path, std::string_view titleKey) {
    return Row{base, std::move(path), std::string(titleKey)};
}

// A browser built on Chromium keeps its disk cache per profile in the cache
// folder, and the rest of its caches per profile or shared beside the
// profiles in the configuration folder. A Flatpak build keeps the same
// folders inside its sandbox, below `config/` and `cache/`.
void addChromium(std::vector<Row>& rows, Base cacheBase, const std::string& cache, Base supportBase,
                 const std::string& support) {
    rows.push_back(row(cacheBase, cache + "/{profile}", kWebCache));
    rows.push_back(row(supportBase, support + "/{profile}/Cache", kWebCache));
    rows.push_back(row(supportBase, support + "/{profile}/Code Cache", kCodeCache));
    rows.push_back(row(supportBase, support + "/{profile}/GPUCache", kGpuCache));
    rows.push_back(row(supportBase, support + "/{profile}/DawnGraphiteCache", kGpuCache));
    rows.push_back(row(supportBase, support + "/{profile}/DawnWebGPUCache", kGpuCache));
    rows.push_back(row(supportBase, support + "/{profile}/Service Worker/CacheStorage", kServiceWorkerCache));
    rows.push_back(row(supportBase, support + "/GrShaderCache", kGpuCache));
    rows.push_back(row(supportBase, support + "/GraphiteDawnCache", kGpuCache));
    rows.push_back(row(supportBase, support + "/ShaderCache", kGpuCache));
}

Entry chromium(const std::string& cache, const std::string& support) {
    Entry entry;
    addChromium(entry.paths, Base::cacheHome, cache, Base::configHome, support);
    addChromium(entry.paths, Base::sandbox, "cache/" + cache, Base::sandbox, "config/" + support);
    return entry;
}

// An Electron application keeps its caches in its configuration folder, not
// per profile.
void addElectron(std::vector<Row>& rows, Base base, const std::string& support) {
    rows.push_back(row(base, support + "/Cache", kWebCache));
    rows.push_back(row(base, support + "/Code Cache", kCodeCache));
    rows.push_back(row(base, support + "/GPUCache", kGpuCache));
    rows.push_back(row(base, support + "/DawnGraphiteCache", kGpuCache));
    rows.push_back(row(base, support + "/DawnWebGPUCache", kGpuCache));
}

Entry codeEditor() {
    Entry entry;
    for (const auto& [base, prefix] :
         {std::pair{Base::configHome, std::string()}, std::pair{Base::sandbox, std::string("config/")}}) {
        addElectron(entry.paths, base, prefix + "Code");
        entry.paths.push_back(row(base, prefix + "Code/CachedData", kCodeCache));
        entry.paths.push_back(row(base, prefix + "Code/CachedExtensionVSIXs", kExtensionDownloads));
    }
    return entry;
}

Entry musicPlayer() {
    Entry entry;
    // What it streamed and downloaded for playing, which it fetches again.
    entry.paths.push_back(row(Base::cacheHome, "spotify", kMusicCache));
    entry.paths.push_back(row(Base::sandbox, "cache/spotify", kMusicCache));
    entry.tipKey = std::string(locKey("appCache.tip.spotify"));
    return entry;
}

} // namespace

const std::map<std::string, Entry, std::less<>>& entries() {
    // The Flatpak identifiers are what this desktop lists; the other
    // spellings are how the rest of the program knows the same applications,
    // so a lookup by either finds the entry.
    static const std::map<std::string, Entry, std::less<>> catalog = [] {
        std::map<std::string, Entry, std::less<>> built;
        built.emplace("com.spotify.Client", musicPlayer());
        built.emplace("com.spotify.client", musicPlayer());
        built.emplace("com.brave.Browser",
                      chromium("BraveSoftware/Brave-Browser", "BraveSoftware/Brave-Browser"));
        built.emplace("com.google.Chrome", chromium("google-chrome", "google-chrome"));
        built.emplace("com.visualstudio.code", codeEditor());
        built.emplace("com.microsoft.VSCode", codeEditor());
        return built;
    }();
    return catalog;
}

} // namespace AppCacheCatalog
