#pragma once

#include <QString>
#include <QTextDocument>

// Tool tips are shown as rich text whenever Qt takes them for markup, so a
// track title or a file name such as "<img src=…>" would load an image. Such
// a text is handed over converted to markup that shows it letter for letter;
// any other text stays as it is, and shows (and wraps) as before.
inline QString plainToolTip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}
