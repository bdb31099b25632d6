#include "Features/Onboarding/Views/OnboardingLegalNotice.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleHintReturnVariant>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Room around a line of the chosen link for its ring, kept inside the label.
constexpr int kRingOutsetX = 4;
constexpr int kRingOutsetY = 2;
constexpr double kRingWidth = 2;
constexpr double kRingRadius = 4;

// The label's text marks its chosen link with a dotted outline, a format
// it takes from the style; this style gives it none, and the notice draws
// its own ring instead.
class NoticeStyle final : public QProxyStyle {
    Q_OBJECT

public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == QStyle::SH_TextControl_FocusIndicatorTextCharFormat) {
            if (auto* variant = qstyleoption_cast<QStyleHintReturnVariant*>(answer)) {
                variant->variant = QTextCharFormat();
            }
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

// The links of a Markdown text in reading order, one per run of text that
// carries the same target.
QStringList linksOf(const QString& markdown) {
    QTextDocument document;
    document.setMarkdown(markdown);
    QStringList links;
    QString current;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty() && href != current) {
                links.append(href);
            }
            current = href;
        }
        current.clear();
    }
    return links;
}

// One link of the shown text: where it runs and the words it shows.
struct LinkRun final {
    int start = 0;
    int end = 0;
    QString text;
};

// The links of the label's own document, grouped as linksOf groups them.
std::vector<LinkRun> linkRunsOf(const QTextDocument* document) {
    std::vector<LinkRun> runs;
    if (document == nullptr) {
        return runs;
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QString current;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (!href.isEmpty()) {
                if (href != current) {
                    runs.push_back({fragment.position(), fragment.position(), {}});
                }
                runs.back().end = fragment.position() + fragment.length();
                runs.back().text += fragment.text();
            }
            current = href;
        }
    }
    return runs;
}

// A link of the notice as assistive tools see it: an element with its
// words, its place and a press that follows it. It has no object of its
// own; the notice's interface owns it.
class NoticeLinkAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    NoticeLinkAccessible(OnboardingLegalNotice* notice, int index) : notice_(notice), index_(index) {}

    bool isValid() const override { return notice_ != nullptr && index_ < notice_->links().size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return notice_ != nullptr ? notice_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(notice_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        if (!isValid()) {
            return {};
        }
        return kind == QAccessible::Name ? notice_->linkText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        QRect bounds;
        for (const QRect& line : notice_->linkRects(index_)) {
            bounds = bounds.united(line);
        }
        return bounds.isNull() ? QRect() : QRect(notice_->mapToGlobal(bounds.topLeft()), bounds.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.linked = true;
        state.focused = isValid() && notice_->hasFocus() && notice_->focusedLink() == index_;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid()) {
            notice_->followLink(index_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<OnboardingLegalNotice> notice_;
    int index_;
};

// The notice: its text, with its links as children.
class NoticeAccessible final : public QAccessibleWidget {
public:
    explicit NoticeAccessible(OnboardingLegalNotice* notice)
        : QAccessibleWidget(notice, QAccessible::StaticText) {}
    ~NoticeAccessible() override {
        for (const auto id : children_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? notice()->plainText() : QAccessibleWidget::text(kind);
    }
    int childCount() const override { return static_cast<int>(notice()->links().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        while (static_cast<int>(children_.size()) <= index) {
            auto* link = new NoticeLinkAccessible(notice(), static_cast<int>(children_.size()));
            children_.push_back(QAccessible::registerAccessibleInterface(link));
        }
        return QAccessible::accessibleInterface(children_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < children_.size() && static_cast<int>(i) < childCount(); ++i) {
            if (QAccessible::accessibleInterface(children_[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (auto* link = child(i); link != nullptr && link->rect().contains(x, y)) {
                return link;
            }
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const auto chosen = notice()->focusedLink();
        return notice()->hasFocus() && chosen ? child(*chosen) : nullptr;
    }

private:
    OnboardingLegalNotice* notice() const { return static_cast<OnboardingLegalNotice*>(widget()); }
    mutable std::vector<QAccessible::Id> children_;
};

} // namespace

OnboardingLegalNotice::OnboardingLegalNotice(QWidget* parent) : QLabel(parent) {
    installAccessibleInterface<OnboardingLegalNotice, NoticeAccessible>();
    // Only the links are markup: every other character shows as written.
    setTextFormat(Qt::RichText);
    // Nothing of the notice goes to the desktop: every link comes to linkActivated.
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::TabFocus);
    setWordWrap(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    // Room for the ring of a link on the first or last line, or at an end.
    setContentsMargins(kRingOutsetX, kRingOutsetY, kRingOutsetX, kRingOutsetY);
    auto* style = new NoticeStyle;
    style->setParent(this);
    setStyle(style);
    applyTavrinFont(this, TavrinTextStyle::callout);
    connect(this, &QLabel::linkHovered, this, [this](const QString& link) { hovered_ = link; });
    connect(this, &QLabel::linkActivated, this, [this](const QString& link) {
        if (focusedLink_ && *focusedLink_ < links_.size() && links_[*focusedLink_] == link) {
            lastFollowed_ = focusedLink_;
        } else if (const auto at = links_.indexOf(link); at >= 0) {
            lastFollowed_ = static_cast<int>(at);
        }
        if (onLink_) {
            onLink_(link);
        }
    });
}

QString OnboardingLegalNotice::withoutHtml(const QString& markdown) {
    return markdownWithoutHtml(markdown);
}

void OnboardingLegalNotice::setMarkdown(const QString& markdown) {
    const bool hadFocus = hasFocus();
    const std::optional<int> chosen = focusedLink_;
    markdown_ = markdown;
    links_ = linksOf(withoutHtml(markdown));
    setText(plainTextWithLinks(markdown));
    tintLinks();
    focusedLink_.reset();
    hovered_.clear();
    // A new text (another language) keeps the place the keyboard was at.
    if (hadFocus && chosen) {
        focusLink(*chosen);
    }
}

void OnboardingLegalNotice::applyTheme(const TavrinTheme& theme) {
    QPalette colours = palette();
    const QColor ink = toQColor(theme.increaseContrast ? theme.textSecondary() : theme.textTertiary());
    colours.setColor(QPalette::WindowText, ink);
    colours.setColor(QPalette::Text, ink);
    colours.setColor(QPalette::Link, toQColor(theme.accentText()));
    colours.setColor(QPalette::LinkVisited, toQColor(theme.accentText()));
    setPalette(colours);
    linkColor_ = toQColor(theme.accentText());
    ringColor_ = toQColor(theme.accent());
    tintLinks();
    update();
}

void OnboardingLegalNotice::tintLinks() {
    // The label paints links in the application's own link colour, underlined,
    // whatever its palette says; the label's document (its only
    // one) is recoloured in place, which keeps its layout and its links.
    auto* document = findChild<QTextDocument*>();
    if (document == nullptr || !linkColor_.isValid()) {
        return;
    }
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() ||
                (format.foreground().color() == linkColor_ && !format.fontUnderline())) {
                continue;
            }
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // The accent alone marks a link, as on the buttons' titles.
            QTextCharFormat tint;
            tint.setForeground(linkColor_);
            tint.setFontUnderline(false);
            cursor.mergeCharFormat(tint);
        }
    }
}

QColor OnboardingLegalNotice::linkColorShown() const {
    if (const auto* document = findChild<QTextDocument*>()) {
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().isAnchor()) {
                    return it.fragment().charFormat().foreground().color();
                }
            }
        }
    }
    return {};
}

bool OnboardingLegalNotice::step(bool next) {
    // The label moves its chosen link itself; it must only be asked while
    // there is a link to move to, or it hands the focus on.
    QLabel::focusNextPrevChild(next);
    if (next) {
        focusedLink_ = focusedLink_ ? *focusedLink_ + 1 : 0;
    } else {
        focusedLink_ = focusedLink_ ? *focusedLink_ - 1 : 0;
    }
    // The ring reaches past the text the label repaints by itself.
    update();
    announceFocusedLink();
    return true;
}

void OnboardingLegalNotice::announceFocusedLink() {
    if (!focusedLink_ || !QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(*focusedLink_);
    QAccessible::updateAccessibility(&event);
}

QString OnboardingLegalNotice::plainText() const {
    const auto* document = findChild<QTextDocument*>();
    return document != nullptr ? document->toPlainText().trimmed() : QString();
}

QString OnboardingLegalNotice::linkText(int index) const {
    const auto runs = linkRunsOf(findChild<QTextDocument*>());
    return index >= 0 && index < static_cast<int>(runs.size()) ? runs[static_cast<std::size_t>(index)].text
                                                               : QString();
}

std::vector<QRect> OnboardingLegalNotice::linkRects(int index) const {
    const auto runs = linkRunsOf(findChild<QTextDocument*>());
    if (index < 0 || index >= static_cast<int>(runs.size())) {
        return {};
    }
    const auto& run = runs[static_cast<std::size_t>(index)];
    return rangeRects(run.start, run.end);
}

void OnboardingLegalNotice::followLink(int index) {
    if (index >= 0 && index < links_.size()) {
        Q_EMIT linkActivated(links_[index]);
    }
}

void OnboardingLegalNotice::chooseFirst(int count) {
    setSelection(0, 0);
    focusedLink_.reset();
    for (int i = 0; i < count && i < links_.size(); ++i) {
        step(true);
    }
}

bool OnboardingLegalNotice::focusNextPrevChild(bool next) {
    const int count = static_cast<int>(links_.size());
    if (hasFocus() && focusedLink_) {
        if (next && *focusedLink_ + 1 < count) {
            return step(true);
        }
        if (!next && *focusedLink_ > 0) {
            return step(false);
        }
    }
    // Past the last link (or before the first) the focus leaves the notice.
    return QWidget::focusNextPrevChild(next);
}

void OnboardingLegalNotice::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    if (links_.isEmpty()) {
        return;
    }
    // Entered from the keyboard, a link is chosen at once: the notice is no
    // stop of its own.
    if (event->reason() == Qt::TabFocusReason) {
        chooseFirst(1);
    } else if (event->reason() == Qt::BacktabFocusReason) {
        chooseFirst(static_cast<int>(links_.size()));
    }
}

void OnboardingLegalNotice::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) {
        focusedLink_.reset();
    }
    update();
}

void OnboardingLegalNotice::focusLink(int index) {
    if (links_.isEmpty()) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(links_.size()) - 1);
    setFocus(Qt::OtherFocusReason);
    chooseFirst(index + 1);
}

void OnboardingLegalNotice::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    // A press on a link follows it on release; elsewhere the window takes it.
    if (event->button() == Qt::LeftButton && !hovered_.isEmpty()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void OnboardingLegalNotice::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    hovered_.clear();
}

std::vector<QRect> OnboardingLegalNotice::focusedLinkRects() const {
    const int start = selectionStart();
    if (!hasFocus() || !focusedLink_ || start < 0) {
        return {};
    }
    // The label keeps its chosen link as the selection of its text.
    return rangeRects(start, start + static_cast<int>(selectedText().size()));
}

std::vector<QRect> OnboardingLegalNotice::rangeRects(int start, int end) const {
    const auto* document = findChild<QTextDocument*>();
    if (document == nullptr) {
        return {};
    }
    // The text lies at the top of the label's contents, as the label draws it.
    const QPoint origin = contentsRect().topLeft() + QPoint(margin(), margin());
    std::vector<QRect> rects;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int blockStart = block.position();
        if (blockStart + block.length() <= start || blockStart >= end) {
            continue;
        }
        const QTextLayout* layout = block.layout();
        const QPointF blockOrigin = document->documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int from = std::max(start, blockStart + line.textStart());
            int to = std::min(end, blockStart + line.textStart() + line.textLength());
            // A space the line ends on is not part of what the ring frames.
            while (to > from && block.text().at(to - 1 - blockStart).isSpace()) {
                --to;
            }
            if (from >= to) {
                continue;
            }
            const double left = line.cursorToX(from - blockStart);
            const double right = line.cursorToX(to - blockStart);
            const QRectF piece(blockOrigin.x() + std::min(left, right), blockOrigin.y() + line.y(),
                               std::abs(right - left), line.height());
            rects.push_back(piece.toAlignedRect().translated(origin));
        }
    }
    return rects;
}

QRect OnboardingLegalNotice::focusRingRect(const QRect& linkRect) {
    return linkRect.adjusted(-kRingOutsetX, -kRingOutsetY, kRingOutsetX, kRingOutsetY);
}

void OnboardingLegalNotice::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    const std::vector<QRect> rects = focusedLinkRects();
    if (rects.empty() || !ringColor_.isValid()) {
        return;
    }
    // A desktop user moving with Tab must see which link Return follows.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QRect& rect : rects) {
        ControlPainting::strokeInside(painter, QRectF(focusRingRect(rect)), kRingRadius, kRingWidth,
                                      ringColor_);
    }
}

#include "OnboardingLegalNotice.moc"
