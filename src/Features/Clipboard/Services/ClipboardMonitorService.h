#pragma once

#include "Core/Architecture/JSONFileStore.h"
#include "Core/Architecture/SharedInstance.h"
#include "Features/Clipboard/Models/ClipboardRemoval.h"
#include "Features/Clipboard/Models/ImageClipItem.h"
#include "Features/Clipboard/Models/TextItem.h"
#include "Features/Clipboard/Services/ClipboardMonitorServiceProtocol.h"
#include "Platform/Background.h"
#include "Platform/BootTimeScheduler.h"
#include "Platform/Clock.h"
#include "Platform/ImageCodec.h"
#include "Platform/Pasteboard.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ClipboardImageStore;
class SettingsManagerProtocol;

// The clipboard history: it watches the clipboard once a second while the
// clipboard module is on, records copied texts (and, when the settings say
// so, images), copies entries back, pins, expires and removes them with a
// few seconds of undo, and keeps the texts in "clipboard_history.json" and
// the images in "clipboard_images.json" with the folder "clipboard_images",
// all three beside each other.
//
// Main thread only. The text list is saved in the background (a burst of
// changes in one turn of the main loop ends in one write); the image index
// is written at once after every change; the termination write commits a
// pending removal and then writes the text list synchronously.
//
// A copy is judged by the applications behind it, the clipboard's owner and
// the one in front (`Pasteboard::sourceIdentifiers`): it is ignored when
// any of them is a password manager or excluded; with none known only the
// type test applies.
class ClipboardMonitorService final : public ClipboardMonitorServiceProtocol,
                                      public SharedInstance<ClipboardMonitorService> {
public:
    struct Dependencies {
        platform::Pasteboard& pasteboard;
        platform::RunLoop& runLoop;
        const platform::Clock& clock;
        platform::Background& background;
        // The undo window counts time while the machine sleeps.
        platform::BootTimeScheduler& bootTimers;
        // Decodes thumbnails; without one no thumbnail is shown.
        const platform::ImageCodec* imageCodec = nullptr;
        // The text history file; by default "clipboard_history.json" in the
        // installed environment's data folder.
        std::optional<std::filesystem::path> storageURL;
        // Without a settings store nothing follows the settings: polling
        // starts only with startMonitoring().
        SettingsManagerProtocol* settingsManager = nullptr;
    };

    // The longest text recorded, in characters.
    static constexpr int maxCharacters = 50'000;
    static constexpr int defaultMaxItems = 30;
    static constexpr int defaultMaxImageItems = 20;
    static constexpr double pollInterval = 1.0;
    // How long a removal can be undone, on the boot-time clock.
    static constexpr double undoWindow = 5.0;
    static constexpr const char* kHistoryFileName = "clipboard_history.json";
    static constexpr const char* kImageIndexFileName = "clipboard_images.json";
    static constexpr const char* kImageFolderName = "clipboard_images";

    // Types that mark concealed, transient or generated content.
    static const std::set<std::string, std::less<>>& privacyMarkerTypes();
    // Desktop-file ids of password managers.
    static const std::set<std::string, std::less<>>& passwordManagerBundleIDs();

    explicit ClipboardMonitorService(Dependencies dependencies);
    ~ClipboardMonitorService() override;
    ClipboardMonitorService(const ClipboardMonitorService&) = delete;
    ClipboardMonitorService& operator=(const ClipboardMonitorService&) = delete;

    // The protocol.
    platform::Published<std::vector<TextItem>>& items() override { return items_; }
    int maxItems() const override { return maxItems_; }
    void setMaxItems(int maxItems) override { maxItems_ = maxItems; }
    void startMonitoring() override;
    void stopMonitoring() override;
    bool isMonitoring() const override { return timer_.isScheduled(); }
    void checkClipboard() override;
    void copyToClipboard(const TextItem& item) override;
    void togglePin(const std::string& id) override;
    void removeItem(const std::string& id) override;
    void clearUnpinned() override;
    void clearAll() override;
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }

    const platform::Published<std::vector<TextItem>>& items() const { return items_; }
    platform::Published<std::vector<ImageClipItem>>& imageItems() { return imageItems_; }
    platform::Published<std::optional<ClipboardRemoval>>& pendingRemoval() { return pendingRemoval_; }
    // Whether copied images are recorded: the setting as applied.
    platform::Published<bool>& savesImages() { return savesImages_; }
    const std::set<std::string, std::less<>>& excludedBundleIDs() const { return excludedBundleIDs_; }
    std::int64_t retentionDays() const { return retentionDays_; }
    int maxImageItems() const { return maxImageItems_; }
    void setMaxImageItems(int maxImageItems) { maxImageItems_ = maxImageItems; }
    const std::filesystem::path& storageURL() const { return storageURL_; }
    // The folder of the image files, beside the history file.
    std::filesystem::path imageDirectory() const;
    // The boot-time clock's waits the service keeps its deadlines on, for
    // the views whose marks are time on the wall too.
    platform::BootTimeScheduler& bootTimers() { return bootTimers_; }

    // A poll only while the timer runs (the notch asks as it opens).
    void checkClipboardIfMonitoring();
    // Takes the excluded ids and starts or stops polling (stopping is logged);
    // the history is never touched.
    void applySettings(bool isEnabled, const std::vector<std::string>& excludedBundleIDs);
    // Records one copied text; true when an entry was added.
    bool ingest(std::string_view text, const std::vector<std::string>& types,
                const std::vector<std::string>& sourceBundleIDs);
    // Drops unpinned texts and images older than the retention (nothing when
    // it is below one day).
    void removeExpiredItems(double now);
    void saveItemsToDisk(bool immediate);

    // The filters of a copy.
    static bool shouldIgnore(const std::vector<std::string>& types,
                             const std::vector<std::string>& sourceBundleIDs,
                             const std::set<std::string, std::less<>>& excludedBundleIDs);
    // An absolute path of one line, to an existing file or folder.
    static bool isExistingAbsolutePath(std::string_view text);
    static bool looksLikeSecret(std::string_view text);
    // PNG or TIFF data without files or rich text, and either no plain text
    // or plain text that is a web address.
    static bool isImage(const std::vector<std::string>& types, const std::optional<std::string>& text);
    static bool isWebAddress(std::string_view text);
    // The copied files that may be images, in the clipboard's order: those
    // named as one, and those whose name leaves it to their first bytes.
    static std::vector<std::string> imageFiles(const platform::Pasteboard& pasteboard);

    // Images.
    // Puts the stored PNG back on the clipboard, with a TIFF of it up to
    // 36,000,000 pixels when the codec writes one; false when it cannot be read.
    bool copyToClipboard(const ImageClipItem& item);
    std::filesystem::path imageFileURL(const ImageClipItem& item) const;
    // The cached or freshly read thumbnail; none when its file is missing or
    // unreadable.
    std::shared_ptr<const platform::RGBAImage> thumbnail(const ImageClipItem& item);
    void toggleImagePin(const std::string& id);
    void removeImage(const std::string& id);
    void clearUnpinnedImages();
    void clearAllImages();
    // Records the copied image files, one after the other, off the main
    // thread, until ten of them turned out to be images; `done` gets how
    // many were recorded.
    void ingestImageFiles(std::vector<std::string> paths, std::vector<std::string> types,
                          std::vector<std::string> sourceBundleIDs, std::function<void(int)> done = {});

    // Removal with undo.
    void removeTexts(const std::function<bool(const TextItem&)>& predicate);
    void removeImageItems(const std::function<bool(const ImageClipItem&)>& predicate);
    void commitPendingRemoval();
    void undoRemoval();
    // At once, without undo (expiry).
    void removeImagesNow(const std::function<bool(const ImageClipItem&)>& predicate);

    // The program is quitting: the pending removal is committed, then the
    // text list written synchronously.
    void applicationWillTerminate();

private:
    struct SettingsTuple {
        bool enableTextModule = false;
        std::vector<std::string> excludedBundleIDs;
        std::int64_t retentionDays = 0;
        bool saveImages = false;
        friend bool operator==(const SettingsTuple&, const SettingsTuple&) = default;
    };

    void followSettings(SettingsManagerProtocol& settings);
    void stage(ClipboardRemoval removal);
    void insertRestoredTexts(const ClipboardRemoval& removal);
    void insertRestoredImages(const ClipboardRemoval& removal);

    // The image half, in ClipboardImageCapture.cpp.
    static std::shared_ptr<ClipboardImageStore> makeImageStore(const std::filesystem::path& directory);
    void loadImagesFromDisk();
    // The poll's branches: copied files (when images are saved) and image data.
    void captureCopiedFiles(const std::vector<std::string>& types,
                            const std::vector<std::string>& sourceBundleIDs);
    void captureImageData(const std::vector<std::string>& types, const std::optional<std::string>& text,
                          const std::vector<std::string>& sourceBundleIDs);
    void storeImage(std::vector<std::uint8_t> data, std::function<void(bool)> done);
    void writeImageIndex();
    // Deletes both files of an entry and forgets its thumbnail.
    void discardImageFiles(const ImageClipItem& item);

    // Added by the image half (ClipboardImageCapture.cpp): the set-aside
    // names of the image index, and the image folder set aside beside it.
    static std::set<std::string> setAsideNamesOf(const std::filesystem::path& indexFile);
    bool setImageFolderAside(const std::set<std::string>& indexAsideBefore);

    platform::Pasteboard& pasteboard_;
    platform::RunLoop& runLoop_;
    const platform::Clock& clock_;
    platform::Background& background_;
    platform::BootTimeScheduler& bootTimers_;
    const platform::ImageCodec* imageCodec_;

    platform::Published<std::vector<TextItem>> items_;
    int maxItems_ = defaultMaxItems;
    std::set<std::string, std::less<>> excludedBundleIDs_;
    std::int64_t retentionDays_ = 0;
    platform::Published<std::vector<ImageClipItem>> imageItems_;
    platform::Published<std::optional<ClipboardRemoval>> pendingRemoval_;
    platform::BootTimeJob removalCommitTask_;
    int maxImageItems_ = defaultMaxImageItems;
    platform::Published<bool> savesImages_{false};
    std::filesystem::path storageURL_;
    std::shared_ptr<ClipboardImageStore> imageStore_;
    JSONFileStore<std::vector<ImageClipItem>> imageIndexStore_;
    std::unordered_map<std::string, std::shared_ptr<const platform::RGBAImage>> thumbnailCache_;
    // Added by the image half: the files of an index that is gone could not
    // be set aside at start. An index written beside them would have the next
    // start sweep them, so this run records no image and writes no index.
    bool imageFolderNotSetAside_ = false;
    JSONFileStore<std::vector<TextItem>> store_;
    std::int64_t lastChangeCount_ = -1;
    platform::Timer timer_;
    // The clipboard's own word that someone copied: the copy is taken at
    // once, and the poll above stays as the check for a word that never came.
    platform::Subscription changeNotices_;
    // Set by the deferred save that has not run yet; a newer change cancels it.
    std::shared_ptr<bool> saveTask_;
    std::optional<SettingsTuple> lastSettings_;
    platform::Subscription settingsSubscription_;
    platform::SubscriptionSet forwardWillChange_;
    platform::Subject<platform::Signal> willChange_;
    // Work posted for later holds the service through this, never the service itself.
    std::shared_ptr<ClipboardMonitorService*> self_;
};
