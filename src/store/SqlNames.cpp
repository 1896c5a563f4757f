/*
 * Builds quoted identifiers and case-insensitive LIKE conditions as SQL text that both engines
 * accept.
 */
#include "store/SqlNames.h"

#include <QRegularExpression>

QString SqlName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString spelled = plain.match(name).hasMatch() ? name.toLower() : name;
    // Doubling each embedded quote keeps the name a single identifier, so a"b becomes "a""b".
    return '"' + QString(spelled).replace('"', QStringLiteral("\"\"")) + '"';
}

QString SqlLike(const QString& expression) {
    return QStringLiteral("lower(%1) LIKE lower(?) ESCAPE '\\'").arg(expression);
}
