// Builds a shipped database file from the schema and SQL text files:
//   seedgen client|directory OUT.mdb [FILE.sql ...]
// The SQL files hold plain statements separated by ";" at line ends; "--" starts a comment.
// amt('19.90') turns a decimal text into the stored amount (ten-thousandths).
// The file is written under a temporary name and renamed when complete.

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "core/Amount.h"
#include "store/Database.h"
#include "store/SchemaSetup.h"

namespace {

// A text of the whole ten-thousandths, which the INTEGER column stores as a number. A text that
// is no decimal number stops the tool: a seed must not hold a guessed amount.
bool registerAmountFunction(Database& db) {
    return db.registerTextFunction(QStringLiteral("amt"), [](const QString& text) {
        bool ok = false;
        const Amount value = Amount::parse(text, &ok);
        if (!ok)
            qFatal("amt(): not a decimal number: %s", qUtf8Printable(text));
        return QString::number(value.ticks());
    });
}

QStringList statements(const QString& text) {
    QStringList result;
    QString current;
    const QStringList lines = text.split('\n');
    for (QString line : lines) {
        line.remove('\r');
        if (line.trimmed().startsWith(QStringLiteral("--")))
            continue;
        current += line + '\n';
        if (line.trimmed().endsWith(';')) {
            result << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        result << current.trimmed();
    return result;
}

int fail(const QString& message) {
    std::fprintf(stderr, "seedgen: %s\n", qUtf8Printable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || (args[1] != "client" && args[1] != "directory"))
        return fail("usage: seedgen client|directory OUT.mdb [FILE.sql ...]");
    const QString out = args[2];
    const QString temp = out + ".tmp";
    QFile::remove(temp);
    {
        Database db;
        if (!db.create(temp))
            return fail(db.errorText());
        const bool schemaOk =
            args[1] == "client" ? CreateClientSchema(db) : CreateDirectorySchema(db);
        if (!schemaOk)
            return fail("schema: " + db.errorText());
        if (!registerAmountFunction(db))
            return fail("cannot register amt()");
        Transaction tx(db);
        for (int i = 3; i < args.size(); ++i) {
            QFile file(args[i]);
            if (!file.open(QIODevice::ReadOnly))
                return fail("cannot read " + args[i]);
            const QString text = QString::fromUtf8(file.readAll());
            for (const QString& statement : statements(text)) {
                if (!db.exec(statement))
                    return fail(args[i] + ": " + db.errorText() + "\n" + statement.left(300));
            }
        }
        if (!tx.commit())
            return fail("commit: " + db.errorText());
    }
    QFile::remove(out);
    if (!QFile::rename(temp, out))
        return fail("cannot write " + out);
    return 0;
}
