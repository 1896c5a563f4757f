/*
 * Swaps Qt's own translator to match the interface language, keeping at most one installed at a
 * time.
 */
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations(int sprache) {
    // The translator lives across calls, so each language switch removes and deletes the previous
    // one first.
    static QTranslator* translator = nullptr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    // Only language 0 loads a translation; any other value leaves Qt untranslated and counts as
    // success.
    if (sprache != 0)
        return true;
    auto* german = new QTranslator;
    // This looks for the file qtbase_ followed by the German locale's name in Qt's translations
    // directory.
    if (!german->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete german;
        return false;
    }
    QCoreApplication::installTranslator(german);
    translator = german;
    return true;
}
