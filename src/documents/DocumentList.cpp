/*
 * Builds the list definition for HEAD records keyed by DokNr. Each entry of a compact column table
 * becomes a ListColumn with its field, caption text number and filter kind, and the numeric and
 * amount flags are derived from them. Title, caption, layout file, help topic and the offered
 * commands complete the definition. DocumentListColumn looks a field up in that definition's field
 * list.
 */
#include "documents/DocumentList.h"

#include "platform/HelpTopics.h"

ListDefinition DocumentListDefinition() {
    ListDefinition d;
    d.kind = QStringLiteral("Dokumente");
    d.table = QStringLiteral("HEAD");
    d.keyField = QStringLiteral("DokNr");
    // One row of the table below, expanded into a ListColumn in the loop further down.
    struct Column {
        const char* field;
        int caption;
        FilterType type;
    };
    // Short alias so the many text columns keep the table readable.
    constexpr FilterType T = FilterType::Text;
    // The order of this array is the order in which the columns are appended.
    const Column columns[] = {
        {"DokNr", 1522, FilterType::Number},
        {"Status", 1531, T},
        {"DokBezeichnung", 1523, T},
        {"DokDat", 1524, FilterType::IsoDate},
        {"KdNr", 1525, T},
        {"Firma", 1526, T},
        {"Name", 1527, T},
        {"Vorname", 1528, T},
        {"TotalDok", 1529, FilterType::Number},
        {"Zahlung", 1533, T},
        {"iBestellung", 1534, T},
        {"iZeichen", 1535, T},
        {"uZeichen", 1536, T},
        {"LiefDat", 1537, FilterType::IsoDate},
        {"Versandart", 1538, T},
        {"KdNrL", 1539, T},
        {"FirmaL", 1540, T},
        {"NameL", 1541, T},
        {"VornameL", 1542, T},
        {"Bemerkung", 1543, T},
        {"DokTyp", 281, T},
        {"Anrede", 282, T},
        {"VornameName", 283, T},
        {"Strasse", 284, T},
        {"Strasse2", 285, T},
        {"PLZOrt", 286, T},
        {"Land", 287, T},
        {"AnredeL", 288, T},
        {"VornameNameL", 289, T},
        {"StrasseL", 290, T},
        {"Strasse2L", 291, T},
        {"PLZOrtL", 292, T},
        {"LandL", 293, T},
        {"EZRefNummer", 294, T},
        {"Benutzerdefiniert1", 295, T},
        {"Benutzerdefiniert2", 296, T},
        {"Benutzerdefiniert3", 297, T},
        {"Benutzerdefiniert4", 298, T},
        {"DebiKto", 299, T},
    };
    for (const Column& c : columns) {
        ListColumn column{QString::fromLatin1(c.field), c.caption, c.type};
        // Only DokNr and TotalDok have the Number kind, so only they are marked numeric.
        column.number = c.type == FilterType::Number;
        // Only TotalDok counts as an amount; DokNr is numeric but not an amount.
        column.amount = column.field == QLatin1String("TotalDok");
        d.columns.append(column);
    }
    d.titleText = 1521;
    d.captionText = 1532;
    d.layoutFile = QStringLiteral("Documents.grd");
    d.helpTopic = HelpTopic::frmDokument;
    // Edit, delete, save layout and print are the only command flags set.
    d.commands = ListCommandEdit | ListCommandDelete | ListCommandSaveLayout | ListCommandPrint;
    return d;
}

int DocumentListColumn(const QString& field) {
    // Static, so the definition is built once, on the first call, and its field list is reused
    // afterwards. indexOf gives -1 for an unknown field, and its result is narrowed to int.
    static const QStringList fields = DocumentListDefinition().fields();
    return int(fields.indexOf(field));
}
