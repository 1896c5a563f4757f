#include "masterdata/DefaultInputs.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "clients/AccountingData.h"
#include "store/Schema.h"

namespace {

struct TextField {
    const char* name;
    QString DefaultInputs::*member;
    bool isNumber;  // an account or cost-centre number
};

// The only field names that reach the SQL text.
const TextField kTextFields[] = {
    {"DokTypDefault", &DefaultInputs::DokTypDefault, false},
    {"VersandartDefault", &DefaultInputs::VersandartDefault, false},
    {"UnserZeichDefault", &DefaultInputs::UnserZeichDefault, false},
    {"MwStCodeDefault", &DefaultInputs::MwStCodeDefault, false},
    {"ErtragsKontoDefault", &DefaultInputs::ErtragsKontoDefault, true},
    {"Branche", &DefaultInputs::Branche, true},
    {"MWStNr", &DefaultInputs::MWStNr, true},
    {"LagerortDefault", &DefaultInputs::LagerortDefault, false},
    {"MengenEinhDefault", &DefaultInputs::MengenEinhDefault, false},
    {"KstProjDefault", &DefaultInputs::KstProjDefault, true},
    {"DebitorenkontoDefault", &DefaultInputs::DebitorenkontoDefault, true},
    {"ZahlungsbedDefault", &DefaultInputs::ZahlungsbedDefault, false},
};

const QString kSwitchField = QStringLiteral("OLEVerbindung");

// The text as it is stored.
QString storedText(const TextField& field, const QString& text) {
    QString stored = field.isNumber ? text.trimmed() : text;
    const int length = DefaultInputLength(QString::fromLatin1(field.name));
    if (length > 0 && stored.size() > length)
        stored.truncate(length);
    return stored;
}

}  // namespace

QStringList DefaultInputTextFields() {
    QStringList names;
    for (const TextField& field : kTextFields)
        names << QString::fromLatin1(field.name);
    return names;
}

int DefaultInputLength(const QString& field) {
    const FieldDef* def = Schema::Mandat().field(field);
    return def ? def->size : 0;
}

std::optional<DefaultInputs> ReadDefaultInputs(Database& directoryDb, int clientNumber) {
    const QStringList names = DefaultInputTextFields();
    QSqlQuery query = directoryDb.query(QStringLiteral("SELECT %1, %2 FROM Mandat WHERE Nr = ?")
                                            .arg(names.join(QStringLiteral(", ")), kSwitchField),
                                        {clientNumber});
    if (!query.isActive() || !query.next())
        return std::nullopt;
    DefaultInputs inputs;
    int column = 0;
    for (const TextField& field : kTextFields)
        inputs.*field.member = query.value(column++).toString();
    inputs.OLEVerbindung = query.value(column).toInt() != 0;
    return inputs;
}

bool WriteDefaultInputs(Database& directoryDb, int clientNumber, const DefaultInputs& read,
                        const DefaultInputs& edited) {
    QStringList assignments;
    QVariantList values;
    for (const TextField& field : kTextFields) {
        if (edited.*field.member == read.*field.member)
            continue;
        assignments << QStringLiteral("%1 = ?").arg(QString::fromLatin1(field.name));
        values << storedText(field, edited.*field.member);
    }
    if (edited.OLEVerbindung != read.OLEVerbindung) {
        assignments << QStringLiteral("%1 = ?").arg(kSwitchField);
        values << (edited.OLEVerbindung ? -1 : 0);
    }
    if (assignments.isEmpty())
        return true;
    values << clientNumber;
    return directoryDb.exec(QStringLiteral("UPDATE Mandat SET %1 WHERE Nr = ?")
                                .arg(assignments.join(QStringLiteral(", "))),
                            values);
}

QStringList DocumentTypeNames(const QString& templateFolder) {
    QStringList names;
    const QFileInfoList files =
        QDir(templateFolder).entryInfoList({QStringLiteral("*.rtf")}, QDir::Files | QDir::Readable);
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        if (name.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive) && name.size() > 4)
            names << name.left(name.size() - 4);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded()) < 0;
    });
    return names;
}

QList<VatCodeChoice> VatCodeChoices(Database& clientDb) {
    QList<VatCodeChoice> choices;
    QSqlQuery query = clientDb.query(QStringLiteral(
        "SELECT ID, Prozent, Saldosteuersatz FROM STSATZ ORDER BY ID COLLATE UNOCASE"));
    while (query.isActive() && query.next())
        choices << VatCodeChoice{query.value(0).toString(), query.value(1).toDouble(),
                                 query.value(2).toInt() != 0};
    return choices;
}

int LeadingNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() &&
        (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    bool ok = false;
    const int number = trimmed.left(end).toInt(&ok);
    return ok ? number : 0;
}

QString AccountNameBeside(const QString& fieldText, const QString& shownName) {
    if (fieldText.trimmed().isEmpty())
        return shownName;
    return AccountName(LeadingNumber(fieldText));
}

QString CostCentreNameBeside(const QString& fieldText) {
    return CostCentreName(LeadingNumber(fieldText));
}
