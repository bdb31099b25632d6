/*
 * Turns the design's text styles into QFonts: it picks an available family, converts the size from
 * pixels to points and maps the weight. Family names are found on first use, after the Inter files
 * have been loaded if needed, and then kept. The named fonts are shared and fixed, while the
 * widget functions at the end read the widget's text scale and can follow its changes.
 */
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include "Core/Architecture/TavrinLog.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

constexpr const char* kInterFolder = "/usr/share/fonts/opentype/inter";

// The two lightest names cross: Qt's Thin (100) is below its ExtraLight (200), so ultraLight comes
// out lighter than thin.
QFont::Weight qtWeight(TavrinFontWeight weight) {
    switch (weight) {
    case TavrinFontWeight::ultraLight:
        return QFont::Thin;
    case TavrinFontWeight::thin:
        return QFont::ExtraLight;
    case TavrinFontWeight::light:
        return QFont::Light;
    case TavrinFontWeight::regular:
        return QFont::Normal;
    case TavrinFontWeight::medium:
        return QFont::Medium;
    case TavrinFontWeight::semibold:
        return QFont::DemiBold;
    case TavrinFontWeight::bold:
        return QFont::Bold;
    case TavrinFontWeight::heavy:
        return QFont::ExtraBold;
    case TavrinFontWeight::black:
        return QFont::Black;
    }
    return QFont::Normal;
}

// Qt sizes fonts in typographic points; the design's points are pixels.
double pixelsToPoints(double pixels) {
    // Used when there is no screen or it reports no density. At 96 dpi 16 pixels become 12 points;
    // at 72 dpi they stay 16.
    double dpi = 96;
    if (const auto* screen = QGuiApplication::primaryScreen()) {
        if (screen->logicalDotsPerInchY() > 0) {
            dpi = screen->logicalDotsPerInchY();
        }
    }
    return pixels * 72.0 / dpi;
}

// Candidates are in order of preference. If none is installed, the system's general font stands
// in, so the result may lack the trait asked for; `what` only names the font in the log.
QString pickFamily(std::initializer_list<const char*> candidates, const char* what) {
    TavrinFont::ensureLoaded();
    const auto families = QFontDatabase::families();
    for (const char* candidate : candidates) {
        const QString family = QString::fromUtf8(candidate);
        if (families.contains(family)) {
            return family;
        }
    }
    TavrinLog::ui().error("Fuente no disponible: %{public}s", std::string(what));
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// Having Q_OBJECT in a .cpp file is why the .moc file is included at the end.
class SubscriptionKeeper final : public QObject {
    Q_OBJECT

public:
    explicit SubscriptionKeeper(QObject* parent) : QObject(parent) {}
    platform::Subscription subscription;
};

} // namespace

namespace TavrinFont {

void ensureLoaded() {
    // A static initialiser runs once, even with several threads calling. The folder is read only
    // when Inter is not installed already.
    static const bool loaded = [] {
        if (!QFontDatabase::families().contains(QStringLiteral("Inter"))) {
            const QDir folder(QString::fromUtf8(kInterFolder));
            for (const auto& file : folder.entryList({QStringLiteral("Inter-*.otf")}, QDir::Files)) {
                QFontDatabase::addApplicationFont(folder.filePath(file));
            }
        }
        return true;
    }();
    (void)loaded;
}

QString textFamily() {
    static const QString family = pickFamily({"Inter"}, "Inter");
    return family;
}

QString monospacedFamily() {
    static const QString family =
        pickFamily({"DejaVu Sans Mono", "Liberation Mono", "Monospace"}, "monospace");
    return family;
}

QString tabularDigitsFamily() {
    static const QString family = pickFamily({"DejaVu Sans", "Inter"}, "DejaVu Sans");
    return family;
}

QFont font(const TavrinTextStyle& style, double scale) {
    QString family = textFamily();
    // A monospaced design wins over monospacedDigit, as its digits are of equal width anyway.
    if (style.design == TavrinFontDesign::monospaced) {
        family = monospacedFamily();
    } else if (style.monospacedDigit) {
        family = tabularDigitsFamily();
    }
    QFont result(family);
    result.setPointSizeF(pixelsToPoints(style.scaledSize(scale)));
    result.setWeight(qtWeight(style.weight));
    if (style.design == TavrinFontDesign::monospaced) {
        result.setStyleHint(QFont::Monospace);
    }
    return result;
}

// Each function builds its font on the first call and returns the same object from then on, so it
// keeps the screen density of that moment and takes no widget's text scale.
#define TAVRIN_NAMED_FONT(name)                                                                              \
    const QFont& name() {                                                                                    \
        static const QFont shared = font(TavrinTextStyle::name);                                             \
        return shared;                                                                                       \
    }
TAVRIN_NAMED_FONT(title1)
TAVRIN_NAMED_FONT(title2)
TAVRIN_NAMED_FONT(headline)
TAVRIN_NAMED_FONT(body)
TAVRIN_NAMED_FONT(bodyMedium)
TAVRIN_NAMED_FONT(bodyStrong)
TAVRIN_NAMED_FONT(callout)
TAVRIN_NAMED_FONT(calloutStrong)
TAVRIN_NAMED_FONT(label)
TAVRIN_NAMED_FONT(metric)
TAVRIN_NAMED_FONT(metricLarge)
TAVRIN_NAMED_FONT(code)
#undef TAVRIN_NAMED_FONT

QFont display(double size) {
    return font(TavrinTextStyle::display(size));
}

QFont metric(double size, TavrinFontWeight weight) {
    return font(TavrinTextStyle::metricOf(size, weight));
}

} // namespace TavrinFont

// Without a widget the scale is 1.0, the style's unscaled size.
QFont tavrinFont(const QWidget* widget, const TavrinTextStyle& style) {
    return TavrinFont::font(style, widget != nullptr ? ViewEnvironment::textScale(widget) : 1.0);
}

void applyTavrinFont(QWidget* widget, const TavrinTextStyle& style) {
    if (widget == nullptr) {
        return;
    }
    widget->setFont(tavrinFont(widget, style));
    // The subscription lives in a child object, so it ends with the widget.
    auto* keeper = new SubscriptionKeeper(widget);
    // The style is captured by value because the caller's reference may be gone when a change
    // arrives.
    keeper->subscription = ViewEnvironment::subscribe(
        widget, [target = QPointer<QWidget>(widget), style](ViewEnvironment::Changes changes) {
            // Changes is a set of bits, so the text scale may arrive together with others; changes
            // without it leave the font alone.
            if ((changes & ViewEnvironment::textScaleChanged) != 0 && !target.isNull()) {
                target->setFont(tavrinFont(target, style));
            }
        });
}

#include "TavrinFonts.moc"
