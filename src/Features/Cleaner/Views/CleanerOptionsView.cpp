/*
 * Builds the options tab and keeps its controls and the settings record in step. A change of a
 * scan rule goes through CleanerOptionsRules, which gives the next settings or none; these are
 * written and the cleaner's old results discarded. A change of the record comes back through the
 * publisher to showSettings(), which sets the two scan controls again. Excluding folders takes its
 * own path: the chooser returns them, storedFolderForm() serves to bring them into their stored
 * form, and the new list is written to the record.
 */
#include "Features/Cleaner/Views/CleanerOptionsView.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Cleaner/Services/DiskCleanerService.h"
#include "Features/Cleaner/ViewModels/CleanerOptionsRules.h"
#include "Features/Settings/Views/ZodizModuleVisibilityCard.h"
#include "Platform/Files.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"
#include "Shared/UIComponents/ExcludedPathsList.h"
#include "Shared/UIComponents/Views/ExcludedPathsTableView.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <system_error>

namespace fs = std::filesystem;

namespace {

QString text(const std::string& localized) {
    return QString::fromStdString(localized);
}

// A widget kept at its own width at the leading edge of a card.
QWidget* atNaturalWidth(QWidget* widget) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    // The stretch takes the row's spare width, which the widget could otherwise be given.
    layout->addStretch(1);
    return row;
}

// Qt's own dialog lets a folder dialog pick one folder at a time; its views
// take several once they are built, which happens only when no desktop
// dialog (a portal, the platform theme's) stands in for it.
class ManyFoldersSelection final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            for (auto* view : watched->findChildren<QAbstractItemView*>()) {
                // The views are found by the object names that Qt's own dialog gives them. Its
                // other item views, such as the sidebar, keep their selection mode.
                if (view->objectName() == QLatin1String("listView") ||
                    view->objectName() == QLatin1String("treeView")) {
                    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
                }
            }
        }
        // False lets the event go on to the dialog; true would swallow it.
        return false;
    }
};

// Blocks until the dialog closes. Any end but acceptance gives none, which the caller treats as
// "change nothing".
std::optional<std::vector<fs::path>> chooseFoldersInDialog(QWidget* parent) {
    QFileDialog dialog(parent, text(loc("settings.cleaner.exclude_message")));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, text(loc("settings.cleaner.exclude_prompt")));
    // The dialog owns the filter as its parent, so both go together when this function returns.
    // The filter has to be in place before exec(), which shows the dialog.
    dialog.installEventFilter(new ManyFoldersSelection(&dialog));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    std::vector<fs::path> folders;
    for (const auto& file : dialog.selectedFiles()) {
        folders.emplace_back(file.toStdString());
    }
    return folders;
}

} // namespace

// An empty chooser is replaced by the dialog function here, so selectFolderToExclude() can call
// chooser_ without a test.
CleanerOptionsView::CleanerOptionsView(SettingsManagerProtocol& settingsManager, ModuleRegistry& registry,
                                       DiskCleanerService* cleaner, FolderChooser chooser, QWidget* parent)
    : QWidget(parent), settingsManager_(settingsManager), cleaner_(cleaner),
      chooser_(chooser ? std::move(chooser) : FolderChooser(chooseFoldersInDialog)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);
    const TavrinSettings& settings = settingsManager_.settings();

    visibility_ = new ZodizModuleVisibilityCard(settingsManager_, registry, ZodizPage::cleaner, this);
    stack->addWidget(visibility_);

    // A change of either scan rule makes the last scan's finds stale.
    const auto writeRule = [this](const std::optional<TavrinSettings>& next) {
        if (!next) {
            return;
        }
        // The new rule is stored before the results are dropped, so whatever reacts to the drop
        // already reads the new rule.
        settingsManager_.updateSettings(*next);
        if (cleaner_ != nullptr) {
            cleaner_->discardResults();
        }
    };

    size_ = new TavrinSegmentedControl<std::int64_t>(CleanerOptionsRules::largeFileSizeOptions(),
                                                     settings.minLargeFileSizeMB);
    // writeRule is a local of this constructor and is therefore captured by copy. The settings are
    // read at the moment of the change, so a field changed elsewhere in the meantime is not
    // written back with an old value.
    size_->setOnSelectionChange([this, writeRule](std::int64_t megabytes) {
        writeRule(CleanerOptionsRules::withLargeFileSize(settingsManager_.settings(), megabytes));
    });
    auto* sizeHeader = new TavrinCardHeader(QStringLiteral("doc.badge.ellipsis"),
                                            text(loc("settings.modules.cleaner.minSize")),
                                            text(loc("settings.modules.cleaner.minSize.subtitle")));
    stack->addWidget(new TavrinWindowCard({sizeHeader, atNaturalWidth(size_)}, this));

    developer_ = new TavrinToggle(settings.cleanerDeveloperMode, loc("cleanerWindow.developerMode"));
    developer_->setOnIsOnChange([this, writeRule](bool on) {
        writeRule(CleanerOptionsRules::withDeveloperMode(settingsManager_.settings(), on));
    });
    auto* developerHeader =
        new TavrinCardHeader(QStringLiteral("hammer"), text(loc("cleanerWindow.developerMode")),
                             text(loc("cleanerWindow.developerMode.help")), developer_);
    stack->addWidget(new TavrinWindowCard({developerHeader}, this));

    exclude_ = new TavrinSecondaryButton(text(loc("cleaner.excludeBtn")), QStringLiteral("plus"), false,
                                         false, std::nullopt, [this] { selectFolderToExclude(); });
    exclude_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* excludedHeader =
        new TavrinCardHeader(QStringLiteral("folder.badge.minus"), text(loc("cleaner.excluded")),
                             text(loc("cleaner.excluded.subtitle")), exclude_);
    excluded_ = new ExcludedPathsTableView(ExcludedPathsList::settingsBinding(settingsManager_));
    // Long paths get the card's whole width before they are cut.
    excluded_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    stack->addWidget(new TavrinWindowCard({excludedHeader, excluded_}, this));
    stack->addStretch(1);

    // Subscribed last, when size_ and developer_ exist, because showSettings() uses both without a
    // null check.
    settings_ =
        settingsManager_.settingsPublisher().subscribeChanges([this](const auto&) { showSettings(); });
}

CleanerOptionsView::~CleanerOptionsView() = default;

void CleanerOptionsView::showSettings() {
    const TavrinSettings& settings = settingsManager_.settings();
    size_->setSelection(settings.minLargeFileSizeMB);
    developer_->setIsOn(settings.cleanerDeveloperMode);
}

void CleanerOptionsView::selectFolderToExclude() {
    const auto chosen = chooser_(this);
    if (!chosen) {
        return;
    }
    // The record is copied after the chooser returns. Settings may change while a dialog is open,
    // and a copy taken earlier would put the old values back.
    auto settings = settingsManager_.settings();
    settings.excludedSearchPaths =
        CleanerOptionsRules::addingExcludedFolders(settings.excludedSearchPaths, *chosen, storedFolderForm);
    settingsManager_.updateSettings(settings);
}

// Climbs from the whole path towards the root until a part resolves, then puts the rest back. If
// /home/u/link leads to /data and the path is /home/u/link/new/sub with no "new" yet, "sub" and
// "new" are set aside, the link resolves to /data, and the answer is /data/new/sub.
std::optional<std::string> CleanerOptionsView::storedFolderForm(const fs::path& path) {
    if (path.empty() || !path.is_absolute()) {
        TavrinLog::diskCleaner().notice("Carpeta a excluir sin ruta absoluta, se omite: %{public}s",
                                        path.string());
        return std::nullopt;
    }
    // The longest part that exists is resolved, as the cleaner resolves the
    // paths it meets; what lies below it cannot hold a link yet.
    const fs::path plain = platform::files::standardized(path);
    fs::path existing = plain;
    std::vector<fs::path> missing;
    while (true) {
        // With an error code, canonical() reports a failure instead of throwing. A missing part is
        // one cause, but any other failure, such as denied access, also moves the search up one
        // level.
        std::error_code error;
        fs::path resolved = fs::canonical(existing, error);
        if (!error) {
            // The parts were collected from the end of the path upwards, so they go back on in
            // reverse.
            for (auto part = missing.rbegin(); part != missing.rend(); ++part) {
                resolved /= *part;
            }
            return platform::files::standardized(resolved).string();
        }
        // Only the root is left and it did not resolve either. The loop must end here, because the
        // root's parent is the root itself.
        if (!existing.has_relative_path()) {
            return plain.string();
        }
        missing.push_back(existing.filename());
        existing = existing.parent_path();
    }
}

#include "CleanerOptionsView.moc"
