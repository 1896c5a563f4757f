/*
 * Gathers the About window's facts into one text with a line per fact. Each line is a label
 * fetched from the text table by number, then ": " and the value. A client database on a server is
 * shown by its display name. One in a file is shown by its absolute path in native separators,
 * followed by its size in the current locale's units, or by the missing text when no file is
 * there.
 */
#include "app/SystemInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QSysInfo>

#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "core/Version.h"
#include "store/DataLocations.h"
#include "store/DatabaseEngine.h"

namespace {

QString line(int label, const QString& value) {
    return GetText(label) + QStringLiteral(": ") + value;
}

}  // namespace

QString SystemInfoText() {
    const ProgramState& s = state();
    const DatabaseLocation location = CurrentClientDatabase();
    const QFileInfo client(location.path());
    // QFileInfo is consulted only for a file location; a server location is never checked for
    // existence or size.
    const QString clientFile =
        location.isServer()
            ? location.displayName()
            : QDir::toNativeSeparators(client.absoluteFilePath()) + QStringLiteral(" (") +
                  (client.exists() ? QLocale().formattedDataSize(client.size())
                                   : GetText(Text::Missing837)) +
                  QLatin1Char(')');
    return QStringList{line(831, VersionText()),
                       line(832, QString::fromLatin1(qVersion())),
                       line(833, DatabaseEngineVersion()),
                       line(834, QSysInfo::prettyProductName()),
                       line(835, QDir::toNativeSeparators(s.DataPath)),
                       line(836, clientFile)}
        .join(QLatin1Char('\n'));
}
