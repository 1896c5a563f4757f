/*
 * Gives each button text of one window a keyboard accelerator in two passes. The first pass
 * collects, in lower case, the accelerators the texts already name, so these are reserved before
 * any is handed out. The second pass works on a copy and marks the first free letter or digit of
 * each text that still has none.
 */
#include "platform/Accelerators.h"

#include <QSet>

namespace {

// The accelerator a text names, or a null character.
QChar acceleratorOf(const QString& text) {
    // The loop stops one character before the end, so a trailing single "&" names nothing. For
    // "&&x" the ampersand pair is skipped and "x" is then only a plain character.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;  // "&&": an ampersand
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

}  // namespace

QStringList WithAccelerators(const QStringList& texts) {
    QSet<QChar> taken;
    for (const QString& text : texts) {
        const QChar named = acceleratorOf(text);
        if (!named.isNull())
            taken.insert(named);
    }
    QStringList result = texts;
    for (QString& text : result) {
        if (!acceleratorOf(text).isNull())
            continue;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // Texts that name an accelerator were skipped above, so an "&" here starts "&&" or
            // ends the text. Stepping over the next character keeps the escaped ampersand from
            // being split.
            if (c == QLatin1Char('&')) {
                ++i;  // the second of "&&"
                continue;
            }
            if (!c.isLetterOrNumber() || taken.contains(c.toLower()))
                continue;
            taken.insert(c.toLower());
            text.insert(i, QLatin1Char('&'));
            break;
        }
    }
    return result;
}
