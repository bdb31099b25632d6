#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextDocument>

// Tool tips are shown as rich text whenever Qt takes them for markup, so a
// track title or a file name such as "<img src=…>" would load an image. Such
// a text is handed over converted to markup that shows it letter for letter;
// any other text stays as it is, and shows (and wraps) as before.
inline QString plainToolTip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

// `markdown` with every '<' escaped, so the Markdown reader takes no tag,
// comment or raw HTML block from it.
inline QString markdownWithoutHtml(const QString& markdown) {
    QString escaped;
    escaped.reserve(markdown.size());
    int backslashes = 0; // in a row, just before
    for (const QChar c : markdown) {
        // After an odd run the '<' is escaped already; after an even one the
        // run is all literal backslashes and the '<' would open a tag.
        if (c == u'<' && backslashes % 2 == 0) {
            escaped += u'\\';
        }
        backslashes = c == u'\\' ? backslashes + 1 : 0;
        escaped += c;
    }
    return escaped;
}

// A Markdown text read only for its links, as rich text whose every other
// character is escaped: the links stay links, while tags, images, headings
// and emphasis show as the plain words they hold. Paragraphs become line
// breaks. For a label that must offer links in a text it shows as written.
inline QString plainTextWithLinks(const QString& markdown) {
    QTextDocument document;
    document.setMarkdown(markdownWithoutHtml(markdown));
    QString html;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) {
            html += QStringLiteral("<br>");
        }
        QString openLink;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString link =
                fragment.charFormat().isAnchor() ? fragment.charFormat().anchorHref() : QString();
            if (link != openLink) {
                if (!openLink.isEmpty()) {
                    html += QStringLiteral("</a>");
                }
                if (!link.isEmpty()) {
                    html += QStringLiteral("<a href=\"") + link.toHtmlEscaped() + QStringLiteral("\">");
                }
                openLink = link;
            }
            // An image stands in the text as one replacement character: it is left out.
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter);
            html += text.toHtmlEscaped().replace(QChar::LineSeparator, QStringLiteral("<br>"));
        }
        if (!openLink.isEmpty()) {
            html += QStringLiteral("</a>");
        }
    }
    return html;
}
