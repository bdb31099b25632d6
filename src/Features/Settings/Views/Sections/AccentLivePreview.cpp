/*
 * Builds one row of sample controls that show the accent colour: a caption, an icon with its text,
 * a button, a switch and a progress bar. The constructor creates the pieces, hands them to a
 * wrapping layout and subscribes to the environment. After that a theme change recolours the text
 * through applyTheme, while sampleOn reads the switch. Screen readers are given an element with no
 * children.
 */
#include "Features/Settings/Views/Sections/AccentLivePreview.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"

#include "Core/Localization/Loc.h"
#include "Features/Settings/Views/Sections/WrappingRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <initializer_list>

namespace {

QString qs(const std::string& text) {
    // Decodes the bytes as UTF-8, so translated text keeps its accents and other scripts.
    return QString::fromStdString(text);
}

// The row as screen readers meet it: nothing, and nothing inside it.
class HiddenRowAccessible final : public DecorativeAccessible {
public:
    explicit HiddenRowAccessible(AccentLivePreview* row) : DecorativeAccessible(row) {}

    // These three overrides must agree: a count of 0, no child at any index, and -1 for any
    // interface looked up.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

} // namespace

AccentLivePreview::AccentLivePreview(QWidget* parent) : QWidget(parent) {
    installAccessibleInterface<AccentLivePreview, HiddenRowAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const QString title = qs(loc("settings.appearance.accent.preview"));

    caption_ = new TavrinEyebrow(title, std::nullopt, this);
    icon_ = new TavrinModuleIcon(QStringLiteral("waveform"), true, TavrinTokens::Height::moduleIcon, this);
    liveText_ = new PlainTextBlock(qs(loc("settings.appearance.accent.preview.live")),
                                   TavrinTextStyle::callout, theme.accentText(), this);
    liveText_->setLineLimit(1);
    // The action is an empty function, as the sample has nothing to carry out.
    button_ = new TavrinPrimaryButton(
        qs(loc("settings.appearance.accent.preview.button")), std::nullopt, false, false, std::nullopt, [] {},
        this);
    // Shown for its colours only: the pointer passes through it and the
    // keyboard never reaches it.
    button_->setAttribute(Qt::WA_TransparentForMouseEvents);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    switch_ = new TavrinToggle(true, title.toStdString(), this);
    // Only focus is refused here. Unlike the button, the switch is not made transparent to the
    // mouse, so sampleOn asks it for its state.
    switch_->setFocusPolicy(Qt::NoFocus);
    switch_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    progress_ =
        new TavrinProgressBar(progressValue, TavrinTokens::Height::progress, false, std::nullopt, this);
    progress_->setFixedWidth(static_cast<int>(progressWidth));

    // The module icon and its line stay together as one piece of the row.
    auto* live = new QWidget(this);
    live->setAttribute(Qt::WA_TranslucentBackground);
    auto* liveRow = new QHBoxLayout(live);
    liveRow->setContentsMargins(0, 0, 0, 0);
    liveRow->setSpacing(liveSpacing);
    // Adding the icon and the text to this layout moves them from the row to the wrapper, which
    // then owns them; the member pointers stay valid because the wrapper is itself a child of the
    // row.
    liveRow->addWidget(icon_, 0, Qt::AlignVCenter);
    liveRow->addWidget(liveText_, 0, Qt::AlignVCenter);

    // In a narrow column the pieces go on as many lines as they need rather
    // than cut the texts short.
    auto* row = new WrappingRow(spacing, lineSpacing, this);
    // The list's order is the order in the row. The wrapper goes in as one item, so a line break
    // can't part the icon from its text.
    for (QWidget* piece : std::initializer_list<QWidget*>{caption_, live, button_, switch_, progress_}) {
        row->addWidget(piece);
    }
    // The height depends on the width: fewer pieces per line mean more lines.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // The changes arrive as bit flags, so a theme change is caught even when it comes together
        // with others.
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
}

AccentLivePreview::~AccentLivePreview() = default;

bool AccentLivePreview::sampleOn() const {
    return switch_->isOn();
}

void AccentLivePreview::applyTheme() {
    // Reads the theme afresh, since the colour passed in the constructor was that of the theme at
    // the time.
    liveText_->setColor(ViewEnvironment::theme(this).accentText());
}
