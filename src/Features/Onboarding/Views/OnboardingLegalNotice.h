#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QColor>
#include <QLabel>
#include <QRect>
#include <QStringList>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// The welcome page's legal notice: a short Markdown text whose links name the
// legal documents. Links never reach the desktop's URL handling: each one is
// handed, as written in the text, to the owner's handler. The keyboard reaches
// every link as a stop of its own (entering with Tab chooses the first,
// with Shift+Tab the last), and Return follows the chosen one. A press on a
// link is the label's; a press on its plain text is left to the window below,
// which moves with it. The chosen link shows the accent ring the controls
// show, not the toolkit's dotted outline. Main thread only.
class OnboardingLegalNotice final : public QLabel {
    Q_OBJECT

public:
    explicit OnboardingLegalNotice(QWidget* parent = nullptr);

    // Markdown read for its links only; the links it carries are read from
    // it anew. Everything else in it (HTML, images, emphasis) is shown as
    // the text it is, never as markup.
    void setMarkdown(const QString& markdown);
    // The text last given, as given.
    const QString& markdown() const { return markdown_; }
    // `markdown` with every '<' escaped, so the Markdown reader takes no tag,
    // comment or raw HTML block from it.
    static QString withoutHtml(const QString& markdown);
    // The links of the text, in reading order, as written.
    const QStringList& links() const { return links_; }
    // Runs with a followed link as written.
    void setOnLink(std::function<void(const QString&)> onLink) { onLink_ = std::move(onLink); }
    void applyTheme(const TavrinTheme& theme);
    // The colour the first link is drawn in.
    QColor linkColorShown() const;

    // The link the keyboard has chosen, if any.
    std::optional<int> focusedLink() const { return focusedLink_; }
    // Takes the focus with the link at `index` chosen.
    void focusLink(int index);
    // The link under the pointer, as the label last reported it.
    QString hoveredLink() const { return hovered_; }
    // The link last followed, so the focus can come back to it.
    std::optional<int> lastFollowedLink() const { return lastFollowed_; }
    // Where the chosen link's text lies, one rectangle for each line it
    // runs over; empty while no link is chosen.
    std::vector<QRect> focusedLinkRects() const;
    // The focus ring around a line of the chosen link.
    static QRect focusRingRect(const QRect& linkRect);

    // What assistive tools are given: the text as shown, and each link as
    // an element of its own (its words, where they lie, following it).
    QString plainText() const;
    QString linkText(int index) const;
    std::vector<QRect> linkRects(int index) const;
    // Follows the link at `index` as a click on it does.
    void followLink(int index);

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Chooses the next or previous link, as Tab does inside the text.
    bool step(bool next);
    // The text's range [start, end) as drawn, one rectangle per line.
    std::vector<QRect> rangeRects(int start, int end) const;
    // Tells assistive tools which link the keyboard chose.
    void announceFocusedLink();
    void chooseFirst(int count);
    void tintLinks();

    QString markdown_;
    QStringList links_;
    std::function<void(const QString&)> onLink_;
    std::optional<int> focusedLink_;
    std::optional<int> lastFollowed_;
    QString hovered_;
    QColor linkColor_;
    QColor ringColor_;
};
