/*
 * Builds a column of two localised labels and a button that runs the callback it was given. Equal
 * stretches above and below hold the column in the middle. The label colours come from the
 * environment's theme, once at construction and again when the theme changes.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizNoPagesView.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kSpacing = 8;
constexpr double kButtonHeight = 28;

QLabel* makeLabel(const std::string& text, const TavrinTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    // Plain text keeps a translation with characters such as < from being taken for rich text,
    // which QLabel's automatic detection could otherwise do.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    applyTavrinFont(label, style);
    return label;
}

} // namespace

ZodizNoPagesView::ZodizNoPagesView(std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent), title_(makeLabel(loc("zodiz.noPages.title"), TavrinTextStyle::headline, this)),
      text_(makeLabel(loc("zodiz.noPages.text"), TavrinTextStyle::callout, this)),
      button_(new TavrinSecondaryButton(
          QString::fromStdString(loc("zodiz.noPages.button")), QStringLiteral("square.grid.2x2"), false,
          false, kButtonHeight,
          [open = std::move(openSettings)] {
              // Calling an empty std::function throws, so a view built without a callback ignores
              // the click.
              if (open) {
                  open();
              }
          },
          this)) {
    setObjectName(QStringLiteral("zodizNoPages"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    text_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    layout->addStretch(1);
    // Full width, centred lines: a wrapped text then gets every line it needs.
    layout->addWidget(title_);
    layout->addWidget(text_);
    layout->addWidget(button_, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    applyTheme();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // The changes arrive as a set of flags; without the theme bit the palettes stay as they
        // are.
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
}

ZodizNoPagesView::~ZodizNoPagesView() = default;

void ZodizNoPagesView::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto paint = [](QLabel* label, const TavrinRGB& color) {
        // Starts from the label's own palette, so the other colour roles are kept.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, toQColor(color));
        label->setPalette(palette);
    };
    paint(title_, theme.neutrals.textPrimary);
    paint(text_, theme.neutrals.textSecondary);
}
