/*
 * Keeps the fixed list of shipped templates for each language and compares it with a client's
 * DokVorlagen rows. UnregisteredShippedTemplates and AddShippedTemplateSet both start by reading
 * the client's registered descriptions, folded in letter case. When that read fails they give up,
 * with an empty list or -1. The first gives the shipped templates the client never registered so
 * they can be hidden. The second copies missing files from client 1's template folder and inserts
 * rows for one language inside one transaction, committed only after every insert succeeded.
 */
#include "clients/ShippedTemplates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

#include "clients/DirectoryUpgrade.h"
#include "core/FileHelpers.h"
#include "store/DataLocations.h"

namespace {

constexpr auto kGerman = TemplateLanguage::German;
constexpr auto kEnglish = TemplateLanguage::English;

// The descriptions registered for the client, folded for comparison; nothing when the table
// cannot be read.
std::optional<QSet<QString>> registeredDescriptions(Database& directoryDb, int clientNumber) {
    // Dateiname holds the description without ".rtf"; trimming and case folding let " rechnung"
    // match the shipped "Rechnung".
    QSqlQuery query = directoryDb.query(
        QStringLiteral("SELECT Dateiname FROM DokVorlagen WHERE MandNr = ?"), {clientNumber});
    // An inactive query is a failed read, which callers must tell apart from a client with no
    // rows, whose empty set is a valid answer.
    if (!query.isActive())
        return std::nullopt;
    QSet<QString> names;
    while (query.next())
        names.insert(query.value(0).toString().trimmed().toCaseFolded());
    return names;
}

}  // namespace

const QList<ShippedTemplate>& ShippedTemplates() {
    // Built once, on the first call. Descriptions are UTF-8 (the German ones hold umlauts) and
    // callers read them with fromUtf8, while the type codes are read with fromLatin1. Each type
    // code appears once per language.
    static const QList<ShippedTemplate> templates{
        {"Offerte", "OFFER", kGerman},
        {"Auftragsbestätigung", "ORDCONF", kGerman},
        {"Lieferschein", "BILLOFDEL", kGerman},
        {"Rechnung", "INVOICE", kGerman},
        {"Gutschrift", "CREDNOTE", kGerman},
        {"Zahlungserinnerung", "PAYMREM", kGerman},
        {"Bestellung", "ORDER", kGerman},
        {"Brief mit Positionen", "DOCWITHITEMS", kGerman},
        {"Brief", "DOCWITHOUTITEMS", kGerman},
        {"Adressetiketten", "ADRLABEL", kGerman},
        {"Offer", "OFFER", kEnglish},
        {"Order confirmation", "ORDCONF", kEnglish},
        {"Delivery note", "BILLOFDEL", kEnglish},
        {"Invoice", "INVOICE", kEnglish},
        {"Credit note", "CREDNOTE", kEnglish},
        {"Payment reminder", "PAYMREM", kEnglish},
        {"Purchase order", "ORDER", kEnglish},
        {"Letter with items", "DOCWITHITEMS", kEnglish},
        {"Letter", "DOCWITHOUTITEMS", kEnglish},
        {"Address labels", "ADRLABEL", kEnglish},
    };
    return templates;
}

QStringList UnregisteredShippedTemplates(Database& directoryDb, int clientNumber) {
    const std::optional<QSet<QString>> registered =
        registeredDescriptions(directoryDb, clientNumber);
    if (!registered)
        return {};
    // A client that registers no shipped template at all (made before templates were
    // registered) keeps seeing every file.
    bool anyShipped = false;
    // The || stops calling contains once one shipped description is found, but the loop itself
    // runs through all 20 entries.
    for (const ShippedTemplate& shipped : ShippedTemplates())
        anyShipped =
            anyShipped || registered->contains(QString::fromUtf8(shipped.file).toCaseFolded());
    QStringList hidden;
    if (!anyShipped)
        return hidden;
    // Example: with only "Rechnung" and "Offer" registered, the other 18 shipped descriptions are
    // returned, and TemplateList drops them from the folder listing, ignoring letter case.
    for (const ShippedTemplate& shipped : ShippedTemplates()) {
        const QString name = QString::fromUtf8(shipped.file);
        if (!registered->contains(name.toCaseFolded()))
            hidden << name;
    }
    return hidden;
}

int AddShippedTemplateSet(Database& directoryDb, int clientNumber, TemplateLanguage language,
                          bool englishTypeNames) {
    const std::optional<QSet<QString>> registered =
        registeredDescriptions(directoryDb, clientNumber);
    if (!registered)
        return -1;
    const QDir folder(TemplateFolder(clientNumber));
    // Client 1's template folder is the source for any shipped file the client's own folder lacks.
    const QDir sample(TemplateFolder(1));
    // All inserts share this transaction; a return of -1 inside the loop happens before commit.
    Transaction tx(directoryDb);
    if (!tx.active())
        return -1;
    int added = 0;
    for (const ShippedTemplate& shipped : ShippedTemplates()) {
        const QString name = QString::fromUtf8(shipped.file);
        // Registered descriptions are skipped, so a second call for the same language adds 0.
        if (shipped.language != language || registered->contains(name.toCaseFolded()))
            continue;
        const QString file = folder.filePath(name + QStringLiteral(".rtf"));
        // A file already in the client's folder is registered as it stands and never overwritten
        // from the sample.
        if (!QFileInfo::exists(file)) {
            // A sample file that is a link, or a copy that fails, only skips this template: no row
            // is written and the call goes on.
            const QString source = sample.filePath(name + QStringLiteral(".rtf"));
            // Links are never followed, as when templates are copied for a new client.
            if (QFileInfo(source).isSymLink() || !QFile::copy(source, file))
                continue;
        }
        // Buchungstyp gets the name TemplateTypeName makes from the type code, in English or not;
        // VORLTYP gets the raw code.
        const QString typeName =
            TemplateTypeName(QString::fromLatin1(shipped.type), englishTypeNames);
        if (!directoryDb.exec(QStringLiteral("INSERT INTO DokVorlagen (MandNr, Dateiname, "
                                             "Buchungstyp, VORLTYP) VALUES (?, ?, ?, ?)"),
                              {clientNumber, name, typeName, QString::fromLatin1(shipped.type)}))
            return -1;
        ++added;
    }
    // The count stands only when the commit succeeds; a failed commit turns the whole call into
    // -1.
    return tx.commit() ? added : -1;
}
