/*
 * Lays out a single row holding a text, a mode switch and a refresh button that trades places with
 * a spinner. The owner pushes state in through setState, and presses go back out through the two
 * callbacks given to the constructor. The switch is built during construction and replaced
 * whenever the orphan count differs from the one it was built with, while the other children stay
 * for the header's lifetime. Colours are taken at construction and again when the theme changes.
 */
#include "Features/Cleaner/Uninstaller/Views/UninstallerHeader.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenLayout.h"
#include "Features/Cleaner/Uninstaller/Views/UninstallerSpinner.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"

#include <QHBoxLayout>

namespace Layout = UninstallerScreenLayout;
using Mode = UninstallerScreen::Mode;

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

UninstallerHeader::UninstallerHeader(std::function<void(Mode)> chooseMode, std::function<void()> refresh,
                                     QWidget* parent)
    : QWidget(parent), chooseMode_(std::move(chooseMode)) {
    setAttribute(Qt::WA_TranslucentBackground);
    row_ = new QHBoxLayout(this);
    const int side = static_cast<int>(Layout::kHeaderSideInset);
    const int vertical = static_cast<int>(Layout::kHeaderVerticalInset);
    row_->setContentsMargins(side, vertical, side, vertical);
    row_->setSpacing(static_cast<int>(Layout::kHeaderSpacing));
    subtitle_ = new PlainTextBlock(qs(loc("uninstaller.subtitle")), TavrinTextStyle::callout, {}, this);
    row_->addWidget(subtitle_, 1, Qt::AlignVCenter);
    // Needs row_ to exist, and runs before the button is added so that the switch lands between
    // the text and the button. Later replacements take over the same slot.
    buildMode(Mode::apps, 0);
    refresh_ = new TavrinIconButton(QStringLiteral("arrow.clockwise"), qs(loc("uninstaller.refresh")), false,
                                    false, Layout::kRefreshSize, std::nullopt, std::move(refresh), this);
    spinner_ = new UninstallerSpinner(this);
    // Where the button stands, so that the header keeps its height.
    spinner_->setFixedSize(static_cast<int>(Layout::kRefreshSize), static_cast<int>(Layout::kRefreshSize));
    spinner_->setToolTip(plainToolTip(qs(loc("uninstaller.loading"))));
    spinner_->hide();
    row_->addWidget(refresh_, 0, Qt::AlignVCenter);
    row_->addWidget(spinner_, 0, Qt::AlignVCenter);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    applyTheme();
}

UninstallerHeader::~UninstallerHeader() = default;

void UninstallerHeader::setState(Mode mode, std::size_t orphans, bool isLoading, bool canRefresh) {
    // Comes first because it may put a new control in mode_. With an unchanged count it returns
    // early without touching the selection, so the next line still has to set it.
    buildMode(mode, orphans);
    mode_->setSelection(mode);
    refresh_->setVisible(!isLoading);
    spinner_->setVisible(isLoading);
    refresh_->setEnabled(canRefresh);
}

void UninstallerHeader::buildMode(Mode mode, std::size_t orphans) {
    // The orphans' count is part of a title: the control is made again when
    // it changes, which only a scan or an action does.
    if (mode_ != nullptr && orphans == orphans_) {
        return;
    }
    // For example, going from 0 to 3 orphans builds a new control, and a second call with 3
    // returns above.
    orphans_ = orphans;
    auto* control =
        new TavrinSegmentedControl<Mode>(mode,
                                         {{Mode::apps, loc("uninstaller.mode.apps")},
                                          {Mode::orphans, UninstallerScreen::orphansSegmentTitle(orphans)}},
                                         false, false, true, this);
    control->setAccessibleName(qs(loc("mainWindow.tab.label")));
    control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    control->setOnSelectionChange([this](const Mode& chosen) {
        if (chooseMode_) {
            // The copy keeps the callable alive for the whole call, even if the owner's response
            // destroys this control or the header.
            const auto choose = chooseMode_;
            choose(chosen);
        }
    });
    if (mode_ == nullptr) {
        row_->addWidget(control, 0, Qt::AlignVCenter);
    } else {
        // Read before the swap, since hiding the old control takes its focus away.
        const bool focused = mode_->hasFocus();
        // The item that held the old control is ours to delete.
        delete row_->replaceWidget(mode_, control);
        mode_->hide();
        // Deletion waits for the event loop, because this can run inside the old control's own
        // selection callback when the owner answers chooseMode_ with setState.
        mode_->deleteLater();
        control->show();
        if (focused) {
            control->setFocus();
        }
    }
    mode_ = control;
}

void UninstallerHeader::applyTheme() {
    subtitle_->setColor(ViewEnvironment::theme(this).textSecondary());
}
