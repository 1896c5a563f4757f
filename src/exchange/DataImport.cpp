#include "exchange/DataImport.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>

#include "clients/CommaSeparatedItems.h"
#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "exchange/ImportValues.h"
#include "masterdata/AddressRecord.h"
#include "masterdata/ItemRecord.h"
#include "masterdata/ListFilter.h"
#include "store/BulkStatement.h"
#include "store/Database.h"
#include "templates/GridExport.h"

namespace {

constexpr qsizetype kProgressStep = 500;

// Room for the fields of a usual line, reserved up front.
constexpr qsizetype kUsualColumns = 26;

const QByteArray kLineEnd("\r\n");

// The numbers the table holds, as compared keys. Read once: the tables have no unique index on
// the number, so nothing but this set keeps a number from being imported twice.
bool loadNumberKeys(Database& db, ExchangeKind kind, QSet<QString>& keys, QString* error) {
    QSqlQuery query =
        db.query(kind == ExchangeKind::Items ? QStringLiteral("SELECT ArtikelNr FROM Artikel")
                                             : QStringLiteral("SELECT KundenNr FROM Adressen"));
    if (!query.isActive()) {
        *error = db.errorText();
        return false;
    }
    while (query.next())
        keys.insert(NumberKey(query.value(0).toString()));
    return true;
}

QString lineLabel(qsizetype index) {
    return GetText(2407) + QLatin1Char(' ') + QString::number(index + 1);
}

QString insertStatement(ExchangeKind kind) {
    if (kind == ExchangeKind::Addresses)
        return AddressInsertStatement();
    QStringList fields, marks;
    for (const QString& name : ItemFieldNames()) {
        fields << QuotedField(name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO Artikel (%1) VALUES (%2)")
        .arg(fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QVariantList storedValues(ExchangeKind kind, const QStringList& fields) {
    return kind == ExchangeKind::Items ? ImportedItemValues(fields)
                                       : StoredAddressValues(ImportedAddress(fields));
}

}  // namespace

QList<QStringList> ImportRecords(const QByteArray& bytes) {
    const QString text = DecodeItemFileText(bytes);
    QList<QStringList> records;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(start, end - start);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QStringList fields;
        fields.reserve(kUsualColumns);
        qsizetype fieldStart = 0;
        for (;;) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'), fieldStart);
            fields << line.mid(fieldStart, tab < 0 ? -1 : tab - fieldStart).toString();
            if (tab < 0)
                break;
            fieldStart = tab + 1;
        }
        records << std::move(fields);
        start = end + 1;
    }
    return records;
}

ImportFile ReadImportFile(const QString& path) {
    ImportFile result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.records = ImportRecords(bytes);
    result.ok = true;
    return result;
}

ImportCheck CheckImport(Database& clientDb, ExchangeKind kind, const QList<QStringList>& records) {
    ImportCheck check;
    QSet<QString> existing;
    if (!loadNumberKeys(clientDb, kind, existing, &check.error))
        return check;
    const bool items = kind == ExchangeKind::Items;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QString number = ImportedNumber(records[i]);
        QString faults;
        if (number.isEmpty())
            faults += GetText(items ? 1143 : 1107);
        else if (existing.contains(NumberKey(number)))
            faults += QStringLiteral("  ") + GetText(items ? 1140 : 1110);
        if (items && (records[i].size() < 2 || records[i][1].isEmpty()))
            faults += QStringLiteral("  ") + GetText(1142);
        if (!faults.isEmpty())
            check.faultyLines << lineLabel(i) + QStringLiteral(":\t") + faults + QLatin1Char(' ');
    }
    check.ok = true;
    return check;
}

QString ImportErrorFilePath() {
    return QDir(state().DataPath).filePath(QStringLiteral("IMPERR.TXT"));
}

QByteArray ImportErrorFileBytes(const QStringList& faultyLines) {
    QByteArray bytes = "Standard" + kLineEnd;
    for (const QString& line : faultyLines)
        bytes += line.toUtf8() + kLineEnd;
    return bytes;
}

bool WriteImportErrorFile(const QString& path, const QStringList& faultyLines, QString* error) {
    QSaveFile file(path);
    const QByteArray bytes = ImportErrorFileBytes(faultyLines);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

ImportResult ImportCheckedRecords(Database& clientDb, ExchangeKind kind,
                                  const QList<QStringList>& records,
                                  const ImportProgress& progress) {
    ImportResult result;
    Transaction transaction(clientDb);
    if (!transaction.active()) {
        result.error = clientDb.errorText();
        return result;
    }
    // Read inside the transaction, so that no other workstation adds a number meanwhile.
    QSet<QString> taken;
    if (!loadNumberKeys(clientDb, kind, taken, &result.error))
        return result;
    BulkStatement insert(clientDb, insertStatement(kind));
    if (!insert.isValid()) {
        result.error = insert.error();
        return result;
    }
    const int duplicateText = kind == ExchangeKind::Items ? 2408 : 2409;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (progress && i % kProgressStep == 0)
            progress(i, records.size());
        const QString key = NumberKey(ImportedNumber(records[i]));
        if (taken.contains(key)) {
            result.skippedLines << lineLabel(i) + QStringLiteral(": ") + GetText(duplicateText);
            continue;
        }
        if (!insert.run(storedValues(kind, records[i]))) {
            result.error = insert.error();
            result.skippedLines.clear();
            return result;
        }
        taken.insert(key);
        ++result.imported;
    }
    if (!transaction.commit()) {
        result.error = clientDb.errorText();
        result.imported = 0;
        result.skippedLines.clear();
        return result;
    }
    if (progress)
        progress(records.size(), records.size());
    result.ok = true;
    return result;
}

bool WriteImportTitleFile(const QString& path, ExchangeKind kind, QString* error) {
    GridExportOptions options;
    options.delimiter = QStringLiteral("\t");
    ExportFileWriter writer(path, options);
    writer.writeTitles(ImportTitles(kind));
    const GridExportResult written = writer.finish();
    if (!written.ok && error)
        *error = written.detail;
    return written.ok;
}
