/*
 * Tests how document templates are filled. They cover the placeholder spellings in German and
 * English from the text table, and how each field kind pads, cuts or trims a value. They also
 * cover page headers and footers, list blocks in running text and in table rows, the VAT
 * statement, lines dropped when their values are empty, and the template list and types kept in
 * the directory database. Most tests build a QTextDocument from plain text or a small RTF body,
 * fill it with FillTemplate or a TemplateFiller, and compare the plain text or the table cells.
 * The expected strings come from sampleValues and line(k), with the separators set in init.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "clients/ShippedTemplates.h"
#include "clients/TemplateFiles.h"
#include "core/FileHelpers.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/RtfFormat.h"
#include "platform/RtfPageParts.h"
#include "platform/RtfReader.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"
#include "templates/ListBlock.h"
#include "templates/Placeholders.h"
#include "templates/TemplateFill.h"
#include "templates/TemplateFillPasses.h"
#include "templates/TemplateSearch.h"
#include "templates/TemplateValues.h"
#include "templates/VatStatement.h"

namespace {

// Builds a wide spelling from its head, `blanks` spaces and a closing bracket: spaced("[Notes",
// 53) is 6 + 53 + 1 = 60 characters, as wide as spaced("[Bemerkungen", 47).
QString spaced(const char* head, int blanks) {
    return QString::fromUtf8(head) + QString(blanks, QLatin1Char(' ')) + QLatin1Char(']');
}

// Every value carries k, so each copy of a list line can be told apart: for k = 2, ArtNr is "A-2",
// Einzelpreis "20.00", Preis "20.50" and Betrag "1'002.00", with k padded to three digits.
TemplateLine line(int k) {
    TemplateLine l;
    l.ArtNr = QStringLiteral("A-%1").arg(k);
    l.Bezeichnung1 = QStringLiteral("Item %1").arg(k);
    l.Bezeichnung2 = QStringLiteral("Second %1").arg(k);
    l.vendorText = QStringLiteral("Vendor %1").arg(k);
    l.Einzelpreis = QStringLiteral("%1.00").arg(10 * k);
    l.Preis = QStringLiteral("%1.50").arg(10 * k);
    l.Menge = QString::number(k);
    l.Einheit = QStringLiteral("Stk");
    l.Betrag = QStringLiteral("1'%1.00").arg(k, 3, 10, QLatin1Char('0'));
    return l;
}

// The values that every expected string below is built from. Invoice and delivery firm differ
// ("Muster AG", "Lager GmbH"), so RA and LA placeholders can be told apart. The single VAT group
// gives the statement "1'076.00 7.6%: 76.00"; `lines` adds list lines numbered from 1.
TemplateValues sampleValues(int lines = 0) {
    TemplateValues v;
    v.invoiceAddress.KdNr = QStringLiteral("1001");
    v.invoiceAddress.Firma = QStringLiteral("Muster AG");
    v.invoiceAddress.PLZOrt = QStringLiteral("8000 Zürich");
    v.deliveryAddress.Firma = QStringLiteral("Lager GmbH");
    v.Briefanrede = QStringLiteral("Sehr geehrte Damen und Herren");
    v.DokNr = QStringLiteral("4711");
    v.DokDat = QStringLiteral("05.03.2005");
    v.LiefDat = QStringLiteral("07.03.2005");
    v.Bemerkung = QStringLiteral("Dringend");
    v.Zahlung = QStringLiteral("30 Tage netto");
    v.TotalDok = QStringLiteral("1'158.30");
    v.vatSummary = {{QStringLiteral("B76"), Amount::fromDouble(7.6), Amount::fromDouble(76),
                     Amount::fromDouble(1076)}};
    for (int k = 1; k <= lines; ++k)
        v.lines.append(line(k));
    return v;
}

// Each call fills a fresh document made from plain text, so no formatting or state carries over
// between calls.
QString fillText(const QString& templateText, const TemplateValues& values) {
    QTextDocument document;
    document.setPlainText(templateText);
    FillTemplate(document, values);
    return document.toPlainText();
}

// The smallest RTF the reader takes: one font, Courier New, at \fs20, which is half-points, so 10
// points, the size the table test checks.
QByteArray rtf(const QByteArray& body) {
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20 " + body + "}";
}

// Fills `placeholder` as a field of `kind`: T, R, N, S (the total) or F.
bool fillAs(TemplateFiller& filler, char kind, const QString& placeholder, const QString& value) {
    // Any letter other than T, R, N and S, 'F' included, takes FillField, which fills at free
    // length.
    switch (kind) {
        case 'T':
            return filler.FillFixedField(placeholder, value);
        case 'R':
            return filler.FillNumberField(placeholder, value);
        case 'N':
            return filler.FillAmountField(placeholder, value);
        case 'S':
            return filler.FillTotalField(placeholder, value);
        default:
            return filler.FillField(placeholder, value);
    }
}

// Looks only at the root frame's direct children and returns null when none of them is a table.
QTextTable* firstTable(const QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    return nullptr;
}

// Selects from the cell's first to its last cursor position. The paragraph separators of a cell
// with several paragraphs come back as '\n'.
QString cellText(QTextTable* table, int row, int column) {
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// The rows of a table as "cell|cell/cell|cell".
QString tableText(QTextTable* table) {
    // For one list line this gives, for example, "Art.|Bezeichnung|Menge|Betrag/A-1|Item
    // 1|1|1'001.00/Total|...".
    QStringList rows;
    for (int row = 0; row < table->rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columns(); ++column)
            cells << cellText(table, row, column);
        rows << cells.join('|');
    }
    return rows.join('/');
}

// A template with a heading row, the list row (BeginBlock in its first cell, EndBlock in its
// last, the amount right-aligned) and a totals row.
QString tableListTemplate() {
    // Built on TEST_SOURCE_DIR, so the fixture is read from the source tree, not from the build
    // folder.
    return QStringLiteral(TEST_SOURCE_DIR "/tests/templates/fixtures/table-list.rtf");
}

}  // namespace

// QtTest runs each private slot as a test and feeds each *_data slot's rows to the slot of the
// same name. All tests share the global state(), which init resets.
class TestTemplateFill : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test: German session (0), '.' for decimals and '\'' for thousands. The
    // amounts expected below, such as "1'158.30", need these separators, and tests that change
    // them or the language rely on this reset.
    void init() {
        SetLanguage(0);
        state().locale.decimalSeparator = QStringLiteral(".");
        state().locale.thousandsSeparator = QStringLiteral("'");
    }

    // The widths of the fixed-width fields live in the text table: a wrong blank there moves
    // every column after it.
    void spellings_data() {
        // The width of a spelling is what counts. "[Dok.-Nr.     ]" and "[Document no. ]" are both
        // 15 characters, but "[Steuertotale" + 63 blanks is 77 wide and "[Tax totals" + 61 blanks
        // only 73.
        QTest::addColumn<int>("text");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        const auto row = [](int text, const QString& german, const QString& english) {
            // Each row is named by its text number.
            QTest::addRow("%d", text) << text << german << english;
        };
        row(1613, "[Adress-Nr. RA]", "[Address no. IA]");
        row(1622, "[Vorname Name RA]", "[First Last name IA]");
        row(1623, "[Brf.-Anrede]", "[Letter title]");
        row(1658, "[Land LA]", "[Country DA]");
        row(1609, "[Dok.-Nr.     ]", "[Document no. ]");
        row(1610, "[Dok.-Datum]", "[Doc. Date ]");
        row(1612, "[Lieferdatum]", "[Delivery date]");
        row(1614, "[Lieferart   ]", "[Delivery method]");
        row(1615, "[Uns. Zeich.]", "[Our sign]");
        row(1616, "[Ihre Bestellung]", "[Your order]");
        row(1617, "[Ihr Zeich.]", "[Your sign]");
        // Both remark spellings come out 60 wide, and both user-defined spellings 50 wide.
        row(1618, spaced("[Bemerkungen", 47), spaced("[Notes", 53));
        row(1673, spaced("[Benutzerdefiniert 1", 29), spaced("[User defined 1", 34));
        row(1676, spaced("[Benutzerdefiniert 4", 29), spaced("[User defined 4", 34));
        row(1620, "[Zahlungsbedingungen]", "[Terms of payment     ]");
        row(1399, "[Art.-Nr.  ]", "[Item no.  ]");
        row(1356, spaced("[Bezeichnung1", 16), spaced("[Description1", 16));
        row(1405, spaced("[Bezeichnung3", 16), spaced("[Description3", 16));
        row(1680, spaced("[Text f. Bestellungen", 18), spaced("[Descr. for Vendor", 21));
        row(1687, "[ VP netto]", "[   SP net]");
        row(1678, "[Einz.pr. net]", "[Item. pr. net]");
        row(1685, "[Einz.pr. net]", "[ It. pr. net]");
        row(1400, "[ Einzelpr]", "[ It. price]");
        row(1683, "[Stückk. netto]", "[Unit cost net]");
        row(1684, "[Stückkost]", "[Unit cost]");
        row(1401, "[MwS%]", "[Tax%]");
        row(1402, "[Men]", "[Qty]");
        row(1664, "[Ein]", "[Uni]");
        row(1412, "[Ra%]", "[Di%]");
        row(1403, "[    Betrag]", "[    Amount]");
        row(1425, "[  Totalbetrag]", "[ Total amount]");
        row(1619, spaced("[Steuertotale", 63), spaced("[Tax totals", 61));
        row(1611, "[Seite]", "[Page]");
    }
    // A blank added to or dropped from a spelling in the text table fails its row here.
    void spellings() {
        QFETCH(int, text);
        QFETCH(QString, german);
        QFETCH(QString, english);
        QCOMPARE(PlaceholderSpelling(text, PlaceholderLanguage::German), german);
        QCOMPARE(PlaceholderSpelling(text, PlaceholderLanguage::English), english);
    }

    // Checks only the brackets of every catalogue entry in both languages, not its width. Marker
    // entries must spell exactly one of the two block markers.
    void everyPlaceholderHasBothSpellings() {
        for (const Placeholder& placeholder : PlaceholderCatalogue()) {
            for (const auto language :
                 {PlaceholderLanguage::German, PlaceholderLanguage::English}) {
                const QString spelling = PlaceholderSpelling(placeholder, language);
                if (placeholder.kind == PlaceholderKind::Marker) {
                    QVERIFY(spelling == kBeginBlockMarker || spelling == kEndBlockMarker);
                    continue;
                }
                QVERIFY2(spelling.startsWith('[') && spelling.endsWith(']'),
                         qPrintable(QString::number(placeholder.text)));
            }
        }
    }

    // The '|' after the placeholder shows where the filled value ends, so padding and cutting can
    // be seen in the expected text.
    void fieldKinds_data() {
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<char>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("T long text keeps its first W characters") << "[Dok.-Datum]" << 'T' << "Montag, 5. März 2005" << "Montag, 5. M|";
        // T cuts on the right: "[Dok.-Datum]" is 12 wide, so "Montag, 5. März 2005" keeps "Montag,
        // 5. M". A short value is padded on the right to the width.
        QTest::newRow("T short text padded to W") << "[Dok.-Nr.     ]" << 'T' << "4711" << "4711           |";
        QTest::newRow("R right-aligned") << "[Men]" << 'R' << "3" << "    3|";
        // R aligns right and cuts on the left: "[Men]" is 5 wide, so "12345.5" (7 characters)
        // loses its first two and gives "345.5".
        QTest::newRow("R too long loses leading characters") << "[Men]" << 'R' << "12345.5" << "345.5|";
        QTest::newRow("N fits with leading blanks") << "[ Einzelpr]" << 'N' << "12'345.00" << "  12'345.00|";
        // N keeps the value right-aligned in the 11 characters of "[ Einzelpr]": "1'234'567.00" is
        // 12 long and loses its leading "1". Row 524 regroups "1234.5" to "1'234.50" in 12.
        QTest::newRow("N too long loses leading characters") << "[ Einzelpr]" << 'N' << "1'234'567.00" << "'234'567.00|";
        QTest::newRow("N regrouped") << "[    Betrag]" << 'N' << "1234.5" << "    1'234.50|";
        QTest::newRow("N empty stays blank") << "[    Betrag]" << 'N' << "" << "            |";
        QTest::newRow("F free length") << "[Firma RA]" << 'F' << "A much longer company name" << "A much longer company name|";
        QTest::newRow("total") << "[  Totalbetrag]" << 'S' << "1158.3" << "       1'158.30|";
        // clang-format on
    }
    // The document holds the placeholder and a '|'. The filler lives in its own scope, so the text
    // is compared only after the filler is destroyed.
    void fieldKinds() {
        QFETCH(QString, placeholder);
        QFETCH(char, kind);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QTextDocument document;
        document.setPlainText(placeholder + QLatin1Char('|'));
        {
            TemplateFiller filler(document);
            QVERIFY(fillAs(filler, kind, placeholder, value));
        }
        QCOMPARE(document.toPlainText(), expected);
    }

    // In a table cell the fixed widths do not apply: the value is trimmed, neither padded nor
    // cut, and the cell's alignment lines it up.
    void fixedWidthFieldsInTableCellsAreTrimmed_data() {
        // Only the fixed-width kinds trim: " 4711 " becomes "4711", while F keeps " Muster AG "
        // with its blanks.
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<char>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("T long text whole")       << "[Dok.-Datum]"    << 'T' << "Montag, 5. März 2005" << "Montag, 5. März 2005|";
        QTest::newRow("T short text not padded") << "[Dok.-Nr.     ]" << 'T' << " 4711 "               << "4711|";
        QTest::newRow("R not padded")            << "[Men]"           << 'R' << "3"                    << "3|";
        QTest::newRow("R long not cut")          << "[Men]"           << 'R' << "12345.5"              << "12345.5|";
        QTest::newRow("N formatted, not padded") << "[    Betrag]"    << 'N' << "1234.5"               << "1'234.50|";
        QTest::newRow("N long not cut")          << "[ Einzelpr]"     << 'N' << "1'234'567.00"         << "1'234'567.00|";
        QTest::newRow("total")                   << "[  Totalbetrag]" << 'S' << "1158.3"               << "1'158.30|";
        QTest::newRow("F as it is")              << "[Firma RA]"      << 'F' << " Muster AG "          << " Muster AG |";
        // clang-format on
    }
    void fixedWidthFieldsInTableCellsAreTrimmed() {
        QFETCH(QString, placeholder);
        QFETCH(char, kind);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // One occurrence sits in running text before a 1×1 table and one in its cell. By document
        // order the first call fills the running one and the second call the cell.
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("Vor ") + placeholder + QLatin1Char('|'));
        QTextTable* table = cursor.insertTable(1, 1);
        table->cellAt(0, 0).firstCursorPosition().insertText(placeholder + QLatin1Char('|'));
        {
            TemplateFiller filler(document);
            QVERIFY(fillAs(filler, kind, placeholder, value));  // the one before the table
            QVERIFY(fillAs(filler, kind, placeholder, value));
        }
        // Only the cell is compared exactly; the running line is checked below to differ from the
        // trimmed value.
        QCOMPARE(cellText(table, 0, 0), expected);
        // The same filler still pads or cuts the one in running text.
        if (kind != 'F')
            QVERIFY(document.begin().text() != QStringLiteral("Vor ") + expected);
    }

    // With ',' for decimals and '.' for thousands, "12.345,5" is written with two decimals. Text
    // that reads as no number comes back unchanged.
    void amountsUseTheLocaleSeparators() {
        state().locale.decimalSeparator = QStringLiteral(",");
        state().locale.thousandsSeparator = QStringLiteral(".");
        QCOMPARE(AmountPatternText(QStringLiteral("12.345,5")), QStringLiteral("12.345,50"));
        QCOMPARE(AmountPatternText(QStringLiteral("n/a")), QStringLiteral("n/a"));
    }

    // Matching ignores letter case, so "[men]" and "[MEN]" are filled too. Each call takes the
    // next occurrence, and the fourth call finds none and returns false. Each value fills 5
    // characters, and the template's blanks stay between them.
    void eachCallFillsTheNextOccurrence() {
        QTextDocument document;
        document.setPlainText(QStringLiteral("[Men] [men] [MEN]"));
        TemplateFiller filler(document);
        QVERIFY(filler.FillNumberField(QStringLiteral("[Men]"), QStringLiteral("1")));
        QVERIFY(filler.FillNumberField(QStringLiteral("[Men]"), QStringLiteral("2")));
        QVERIFY(filler.FillNumberField(QStringLiteral("[Men]"), QStringLiteral("3")));
        QVERIFY(!filler.FillNumberField(QStringLiteral("[Men]"), QStringLiteral("4")));
        QCOMPARE(document.toPlainText(), QStringLiteral("    1     2     3"));
    }

    // The "[" bold and protected, the rest plain and protected: the placeholder is still
    // found, the value takes the first character's look and is not protected.
    void formattingKeptAndProtectionCleared() {
        // Only "[" is bold and underlined, and the whole placeholder is protected, split over two
        // RTF groups.
        QTextDocument document;
        RtfReader::read(rtf("Kunde: {\\protect\\b\\ul [}{\\protect Firma RA]} danach\\par"),
                        &document);
        QCOMPARE(document.toPlainText(), QStringLiteral("Kunde: [Firma RA] danach\n"));
        {
            TemplateFiller filler(document);
            // The German spelling of 1600 must match the "[Firma RA]" read from the RTF.
            QVERIFY(filler.FillField(PlaceholderSpelling(1600, PlaceholderLanguage::German),
                                     QStringLiteral("Muster AG")));
        }
        QCOMPARE(document.toPlainText(), QStringLiteral("Kunde: Muster AG danach\n"));
        QTextCursor cursor(&document);
        // A cursor at 7 + i reports the format of the character before it, so i = 1..9 covers the
        // nine characters of "Muster AG" starting after "Kunde: ".
        for (int i = 1; i <= 9; ++i) {
            cursor.setPosition(7 + i);
            const QTextCharFormat format = cursor.charFormat();
            QCOMPARE(format.fontWeight(), int(QFont::Bold));
            QVERIFY(format.fontUnderline());
            QVERIFY(!format.boolProperty(RtfProtectedProperty));
            QVERIFY(!format.hasProperty(FilledValueProperty));
        }
        cursor.setPosition(18);  // the blank after the value
        QVERIFY(cursor.charFormat().fontWeight() != QFont::Bold);
        QVERIFY(cursor.charFormat().boolProperty(RtfProtectedProperty) == false);
    }

    // After filling, undo stays enabled but the stack is empty, so the template's text cannot be
    // restored by undo. The document is marked modified.
    void filledDocumentCannotBeUndoneToTheTemplate() {
        QTextDocument document;
        document.setPlainText(QStringLiteral("[Firma RA]"));
        FillTemplate(document, sampleValues());
        QVERIFY(document.isUndoRedoEnabled());
        QVERIFY(!document.isUndoAvailable());
        QVERIFY(document.isModified());
    }

    void headerPlaceholders_data() {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("expected");
        // filledNumber is "4711" padded to the 15 characters of both spellings of 1609.
        const QString number = PlaceholderSpelling(1609, PlaceholderLanguage::German);
        const QString numberEn = PlaceholderSpelling(1609, PlaceholderLanguage::English);
        const QString filledNumber = QStringLiteral("4711           ");
        QTest::newRow("four German occurrences: the fourth stays")
            << number + number + number + number << filledNumber.repeated(3) + number;
        // Each spelling counts its own three occurrences, so German and English together fill six,
        // and the fourth of each stays.
        QTest::newRow("both spellings, each up to three times")
            << QStringList{number, numberEn, number, numberEn, number, numberEn, number, numberEn}
                   .join('|')
            << QStringList{filledNumber, filledNumber, filledNumber, filledNumber,
                           filledNumber, filledNumber, number,       numberEn}
                   .join('|');
        // "[company ia]" is the English spelling of the invoice firm in other letter case, so it
        // is filled from the same value as "[firma ra]".
        QTest::newRow("letter case ignored") << "[firma ra] [DOK.-NR.     ] [company ia]"
                                             << "Muster AG " + filledNumber + " Muster AG";
        // "[Seite]" and "[Page]" are known spellings but stay as written when a template is
        // filled. "[zHv]" and "[Name]" are not placeholders at all.
        QTest::newRow("literal placeholders stay") << "[Seite] [Page] [zHv] [Name]"
                                                   << "[Seite] [Page] [zHv] [Name]";
        // An empty street leaves its line in place because "|" stays on it; LA takes the delivery
        // firm, and RA the invoice address.
        QTest::newRow("addresses and letter salutation")
            << "[Firma LA]\n[PLZ/Ort RA]\n[Adress-Nr. RA]\n[Strasse RA]|\n[Brf.-Anrede],"
            << "Lager GmbH\n8000 Zürich\n1001\n|\nSehr geehrte Damen und Herren,";
        // A line whose placeholders are all filled empty goes, blank included ("[Adr.-Anrede RA]
        // [Vorname Name RA]"). The line holding only " " stays, and "[Land RA] Text" keeps "
        // Text".
        QTest::newRow("address lines filled empty are removed, blank lines stay")
            << "[Firma RA]\n[Adr.-Anrede RA] [Vorname Name RA]\n[Strasse2 RA]\n[PLZ/Ort RA]\n "
               "\n[Land RA] Text"
            << "Muster AG\n8000 Zürich\n \n Text";
        // The total fills its 15 characters, and the VAT statement is written without padding to
        // its spelling's width. The English payment terms, 23 wide, pad "30 Tage netto" with 10
        // blanks, even though German and English spellings are mixed in one template.
        QTest::newRow("total, VAT statement and payment terms")
            << "[  Totalbetrag]\n" + spaced("[Steuertotale", 63) + "\n[Terms of payment     ]|"
            << "       1'158.30\n1'076.00 7.6%: 76.00\n30 Tage netto          |";
        // "Dringend" is padded to the 60 characters of the notes spelling, and the "[Firma RA]"
        // after the '|' is still filled.
        QTest::newRow("a placeholder inside a filled value is not filled")
            << spaced("[Notes", 53) + "|[Firma RA]"
            << FixedWidthText("Dringend", 60) + "|Muster AG";
    }
    void headerPlaceholders() {
        QFETCH(QString, templateText);
        QFETCH(QString, expected);
        QCOMPARE(fillText(templateText, sampleValues()), expected);
    }

    // \titlepg gives the first page its own header and footer. Each of the four page parts is
    // filled from the same values as the body.
    void pageHeaderAndFooterAreFilled() {
        QTextDocument document;
        QVERIFY(RtfReader::read(rtf("\\titlepg{\\header [Firma RA]\\par}{\\footer [Dok.-Nr.     ] "
                                    "[Seite]\\par}{\\headerf [Company IA]\\par}"
                                    "{\\footerf [Dok.-Nr.     ]\\par}[Firma RA]"),
                                &document)
                    .ok);
        FillTemplate(document, sampleValues());
        QCOMPARE(RtfPagePartDocument(document, RtfPagePart::FirstHeader)->toPlainText(),
                 QStringLiteral("Muster AG"));
        QCOMPARE(RtfPagePartDocument(document, RtfPagePart::FirstFooter)->toPlainText(),
                 QStringLiteral("4711           "));
        QCOMPARE(document.toPlainText(), QStringLiteral("Muster AG"));
        QCOMPARE(RtfPagePartDocument(document, RtfPagePart::Header)->toPlainText(),
                 QStringLiteral("Muster AG"));
        // The footer keeps the page placeholder "[Seite]" after the number padded to 15 and the
        // template's blank.
        QCOMPARE(RtfPagePartDocument(document, RtfPagePart::Footer)->toPlainText(),
                 QStringLiteral("4711            [Seite]"));
    }

    // The remark's value contains "[Firma RA]" but is not filled again; it is padded to 60 like
    // any remark, and only the body's own "[Firma RA]" becomes "Muster AG".
    void valueContainingAPlaceholderStaysAsTyped() {
        TemplateValues values = sampleValues();
        values.Bemerkung = QStringLiteral("Kopie an [Firma RA]");
        const QString result =
            fillText(spaced("[Bemerkungen", 47) + QStringLiteral("|[Firma RA]"), values);
        QCOMPARE(result, FixedWidthText(values.Bemerkung, 60) + QStringLiteral("|Muster AG"));
    }

    void englishAndGermanTemplatesGiveTheSameDocument_data() {
        QTest::addColumn<int>("sprache");
        QTest::newRow("German session") << 0;
        QTest::newRow("English session") << 1;
    }
    // Runs once per session language. Both templates list the same texts, the German one in German
    // spellings and the English one in English, and are filled with the same two-line list.
    void englishAndGermanTemplatesGiveTheSameDocument() {
        QFETCH(int, sprache);
        SetLanguage(sprache);
        const QList<int> texts = {1613, 1600, 1609, 1610, 1612, 1620, 1425};
        const QList<int> listTexts = {1399, 1356, 1402, 1403};
        QString german;
        QString english;
        for (const int text : texts) {
            german += PlaceholderSpelling(text, PlaceholderLanguage::German) + '\n';
            english += PlaceholderSpelling(text, PlaceholderLanguage::English) + '\n';
        }
        german += QStringLiteral("BeginBlock\n");
        english += QStringLiteral("BeginBlock\n");
        for (const int text : listTexts) {
            german += PlaceholderSpelling(text, PlaceholderLanguage::German);
            english += PlaceholderSpelling(text, PlaceholderLanguage::English);
        }
        german += QStringLiteral("\nEndBlock");
        english += QStringLiteral("\nEndBlock");
        const TemplateValues values = sampleValues(2);
        const QString fromGerman = fillText(german, values);
        QVERIFY(!fromGerman.contains('['));
        QVERIFY(fromGerman.contains(QStringLiteral("A-2")));
        // Widths differ between the spellings ("[Lieferdatum]" 13, "[Delivery date]" 15).
        const QString fromEnglish = fillText(english, values);
        QVERIFY(!fromEnglish.contains('['));
        // Same number of lines: each marker line becomes an empty line and the block gives one
        // line per list line.
        QCOMPARE(fromEnglish.split('\n').size(), fromGerman.split('\n').size());
        QCOMPARE(fromEnglish.section('\n', 0, 2), fromGerman.section('\n', 0, 2));
        QCOMPARE(fromEnglish.section('\n', 4, 4), QStringLiteral("07.03.2005     "));
        QCOMPARE(fromGerman.section('\n', 4, 4), QStringLiteral("07.03.2005   "));
        // The last four lines, the empty marker lines and the two list lines, match, because the
        // list spellings used have equal widths in both languages.
        QCOMPARE(fromEnglish.section('\n', -4), fromGerman.section('\n', -4));
    }

    void listBlock_data() {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("expected");
        const QString block = "[Art.-Nr.  ][Men]\n";
        QTest::newRow("three lines") << "Kopf\nBeginBlock\n" + block + "EndBlock\nFuss" << 3
                                     << "Kopf\n\nA-1             1\nA-2             2\n"
                                        "A-3             3\n\nFuss";
        QTest::newRow("one line") << "BeginBlock\n" + block + "EndBlock" << 1
                                  << "\nA-1             1\n";
        QTest::newRow("no BeginBlock: only line 1")
            << block + "EndBlock\n[  Totalbetrag]" << 3 << "A-1             1\n\n       1'158.30";
        QTest::newRow("no EndBlock: nothing copied")
            << "BeginBlock\n" + block << 2 << "\nA-1             1\n";
        // With no list lines the pattern line is removed, while the two marker lines remain as
        // empty lines.
        QTest::newRow("no lines: the block goes")
            << "BeginBlock\n" + block + "EndBlock\nFuss" << 0 << "\n\nFuss";
        // "[Einz.pr. net]" is the German spelling of both 1678 and 1685, so each copy holds it
        // twice, and both are filled. A two-line pattern copies both lines per list line.
        QTest::newRow("two-line block, shared net-price spelling twice per line")
            << "BeginBlock\n[Art.-Nr.  ] [Einz.pr. net] [Einz.pr. net]\n"
               "[Bezeichnung2                ]|\nEndBlock"
            << 2
            << "\nA-1                   10.00          10.00\n" + FixedWidthText("Second 1", 30) +
                   "|\nA-2                   20.00          20.00\n" +
                   FixedWidthText("Second 2", 30) + "|\n";
        // Inside the block the header placeholder is filled in each of the three copies, and the
        // one after the block is filled too, four in all.
        QTest::newRow("header placeholder inside the block is copied filled")
            << "BeginBlock\n[Men] [Dok.-Nr.     ]\nEndBlock\n[Dok.-Nr.     ]" << 3
            << "\n    1 4711           \n    2 4711           \n    3 4711           \n\n"
               "4711           ";
        // Markers match in any letter case. The marker word goes, and the rest of its line ("
        // Liste:") stays.
        QTest::newRow("markers in other letter case, text before the first [ stays")
            << "beginblock Liste:\n[Men]\nENDBLOCK" << 2 << " Liste:\n    1\n    2\n";
    }
    void listBlock() {
        QFETCH(QString, templateText);
        QFETCH(int, lines);
        QFETCH(QString, expected);
        TemplateValues values = sampleValues(lines);
        QCOMPARE(fillText(templateText, values), expected);
    }

    void tableRowBlock_data() {
        QTest::addColumn<int>("lines");
        QTest::newRow("three lines") << 3;
        QTest::newRow("one line") << 1;
        QTest::newRow("no lines: the row goes, heading and totals stay") << 0;
    }
    // The list row repeats once per line, in order, with its cell and paragraph formats; the
    // heading and totals rows stay. Values in cells are trimmed, those outside keep the widths.
    void tableRowBlock() {
        QFETCH(int, lines);
        QTextDocument document;
        const RtfReadResult read = RtfReader::readFile(tableListTemplate(), &document);
        QVERIFY2(read.ok, qPrintable(read.error));
        FillTemplate(document, sampleValues(lines));
        QTextTable* table = firstTable(document);
        QVERIFY(table);
        // One row per list line plus the heading and totals rows; with no lines only those two
        // remain.
        QCOMPARE(table->rows(), lines + 2);
        QCOMPARE(table->format().headerRowCount(), 1);
        QCOMPARE(tableText(table).section('/', 0, 0),
                 QStringLiteral("Art.|Bezeichnung|Menge|Betrag"));
        for (int k = 1; k <= lines; ++k) {
            QCOMPARE(
                tableText(table).section('/', k, k),
                QStringLiteral("A-%1|Item %1|%1|1'%2.00").arg(k).arg(k, 3, 10, QLatin1Char('0')));
            // Each copy keeps the amount cell's dotted bottom border, its right alignment and its
            // 10-point text, while the first column is not right-aligned.
            const QTextTableCell amount = table->cellAt(k, 3);
            QCOMPARE(amount.format().toTableCellFormat().bottomBorderStyle(),
                     QTextFrameFormat::BorderStyle_Dotted);
            QVERIFY(amount.firstCursorPosition().blockFormat().alignment() & Qt::AlignRight);
            QTextCursor inAmount = amount.firstCursorPosition();
            inAmount.movePosition(QTextCursor::NextCharacter);
            QCOMPARE(inAmount.charFormat().fontPointSize(), 10.0);
            QVERIFY(!(table->cellAt(k, 0).firstCursorPosition().blockFormat().alignment() &
                      Qt::AlignRight));
        }
        QCOMPARE(cellText(table, lines + 1, 0), QStringLiteral("Total"));
        QCOMPARE(cellText(table, lines + 1, 3), QStringLiteral("1'158.30"));
        const QString text = document.toPlainText();
        QVERIFY2(
            !text.contains(QStringLiteral("Block"), Qt::CaseInsensitive) && !text.contains('['),
            qPrintable(text));
        // Outside the table the fixed widths still hold: the document number is padded to 15 and
        // the payment terms to 21, the width of "[Zahlungsbedingungen]".
        QVERIFY(text.startsWith(QStringLiteral("Rechnung 4711           \n")));
        QVERIFY(text.contains(FixedWidthText(QStringLiteral("30 Tage netto"), 21) + '\n'));
    }

    void tableRowBlockMarkers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("expected");
        // One row of two cells, ending at 2000 and 4000 twips. Each case adds its cell text and
        // \row.
        const QByteArray row = "\\trowd\\cellx2000\\cellx4000\\pard\\intbl ";
        QTest::newRow("both markers in one cell")
            << row + "BeginBlock [Men] EndBlock\\cell [Ein]\\cell\\row" << 2 << "1|Stk/2|Stk";
        QTest::newRow("marker paragraphs of their own go")
            << row + "BeginBlock\\par [Men]\\cell [Ein]\\par EndBlock\\cell\\row" << 3
            << "1|Stk/2|Stk/3|Stk";
        // The only row of its table goes with no lines, and the table with it, so firstTable
        // returns null and the text compares as empty.
        QTest::newRow("only row of its table, no lines")
            << row + "BeginBlock [Men] EndBlock\\cell\\cell\\row" << 0 << "";
        QTest::newRow("only EndBlock in the table: nothing repeats")
            << "BeginBlock\\par " + row + "[Men]\\cell [Ein] EndBlock\\cell\\row" << 3 << "1|Stk ";
        QTest::newRow("markers in different rows: nothing repeats")
            << row + "BeginBlock [Men]\\cell\\cell\\row" + row + "[Ein]\\cell EndBlock\\cell\\row"
            << 3 << " 1|/Stk|";
    }
    void tableRowBlockMarkers() {
        QFETCH(QByteArray, body);
        QFETCH(int, lines);
        QFETCH(QString, expected);
        QTextDocument document;
        // A paragraph after the table checks that removing or copying rows leaves the following
        // text.
        QVERIFY(RtfReader::read(rtf(body + "\\pard Fuss\\par"), &document).ok);
        FillTemplate(document, sampleValues(lines));
        QTextTable* table = firstTable(document);
        QCOMPARE(table ? tableText(table) : QString(), expected);
        QVERIFY(!document.toPlainText().contains(QStringLiteral("Block")));
        QVERIFY(document.toPlainText().contains(QStringLiteral("Fuss")));
    }

    // The copies keep the paragraph formatting of the lines they copy, and the line after the
    // block keeps its own.
    void blockCopiesKeepParagraphFormats() {
        QTextDocument document;
        RtfReader::read(rtf("BeginBlock\\par\\pard\\qr [Men]\\par\\pard\\qc [Ein]\\par"
                            "\\pard EndBlock\\par"),
                        &document);
        // ExpandListBlock is called without filling: the placeholders stay as written, and only
        // the copying and the marker lines are checked.
        ExpandListBlock(document, 3);
        QStringList seen;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const Qt::Alignment a = block.blockFormat().alignment();
            // The suffix marks the alignment: '>' right, '^' centred, '<' anything else. The
            // marker lines come out empty with '<', and the trailing '<' is the empty block after
            // the last \par.
            seen << block.text() + (a & Qt::AlignRight ? ">" : a & Qt::AlignHCenter ? "^" : "<");
        }
        QCOMPARE(seen.join(' '), QStringLiteral("< [Men]> [Ein]^ [Men]> [Ein]^ [Men]> [Ein]^ < <"));
    }

    void vatStatement_data() {
        QTest::addColumn<QList<VatGroup>>("groups");
        QTest::addColumn<QString>("expected");
        // Takes gross, rate and VAT in that order and builds VatGroup with rate, VAT and gross
        // after an empty code.
        const auto group = [](double gross, double rate, double vat) {
            return VatGroup{QString(), Amount::fromDouble(rate), Amount::fromDouble(vat),
                            Amount::fromDouble(gross)};
        };
        QTest::newRow("none") << QList<VatGroup>{} << QString();
        QTest::newRow("one") << QList<VatGroup>{group(1076, 7.6, 76)}
                             << QStringLiteral("1'076.00 7.6%: 76.00");
        // Groups are joined by " / " in the order given. A whole rate prints without decimals
        // ("8%"), and 2.55 keeps both places.
        QTest::newRow("two, in summary order, whole and two-place rates")
            << QList<VatGroup>{group(102.55, 2.55, 2.55), group(12345.6, 8, 914.49)}
            << QStringLiteral("102.55 2.55%: 2.55 / 12'345.60 8%: 914.49");
    }
    void vatStatement() {
        QFETCH(QList<VatGroup>, groups);
        QFETCH(QString, expected);
        QCOMPARE(VatStatement(groups), expected);
    }

    // Without VAT (an export invoice) the statement's line goes with its heading; beside
    // another placeholder only the statement goes.
    void emptyVatSummaryRemovesItsLine() {
        TemplateValues values = sampleValues();
        values.vatSummary.clear();
        // The English statement spelling, 73 characters wide.
        const QString statement = spaced("[Tax totals", 61);
        // The line holding only the label, the empty statement and "|" goes whole, so A and B
        // become adjacent.
        QCOMPARE(fillText("A\nMwSt: " + statement + "|\nB", values), QStringLiteral("A\nB"));
        // With the date on the same line only the statement empties; the date keeps its width of
        // 12, "05.03.2005" plus two blanks.
        QCOMPARE(fillText("MwSt: " + statement + "|[Dok.-Datum]", values),
                 QStringLiteral("MwSt: |05.03.2005  "));
    }

    // A reminder prints the invoice it names; naming none, the line goes with its label.
    void remindedInvoiceLine_data() {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        // The invoice number and date are written at free length, with no padding: "1000" and
        // "02.03.2026" as they are.
        const QString german = "A\nZu Rechnung [Zu Rechnung] vom [Rechnungsdatum]\nB";
        const QString english = "A\nFor invoice [For invoice] of [Invoice date]\nB";
        QTest::newRow("German") << german << "1000"
                                << "A\nZu Rechnung 1000 vom 02.03.2026\nB";
        QTest::newRow("English") << english << "1000"
                                 << "A\nFor invoice 1000 of 02.03.2026\nB";
        QTest::newRow("none named: the line goes") << german << ""
                                                   << "A\nB";
        // The date keeps the line, so the empty invoice number leaves the template's two blanks
        // around it.
        QTest::newRow("none named, another placeholder on the line stays")
            << "Zu Rechnung [Zu Rechnung] [Dok.-Datum]"
            << ""
            << "Zu Rechnung  05.03.2005  ";
    }
    void remindedInvoiceLine() {
        QFETCH(QString, templateText);
        QFETCH(QString, number);
        QFETCH(QString, expected);
        TemplateValues values = sampleValues();
        values.RechnungNr = number;
        // Without a number the date is emptied as well, matching a reminder that names no invoice.
        values.RechnungDat = number.isEmpty() ? QString() : QStringLiteral("02.03.2026");
        QCOMPARE(fillText(templateText, values), expected);
    }

    // No letter salutation: no lone comma. An empty title takes its blank along.
    void emptyValuesLeaveNoStrayCharacters_data() {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("salutation and comma")              << "A\n[Brf.-Anrede],\nB"                     << "A\nB";
        // In running text the empty salutation leaves its comma and the blanks; only a line with
        // nothing else goes.
        QTest::newRow("salutation in a sentence stays")    << "Hallo [Brf.-Anrede], B"                   << "Hallo , B";
        // Beside other text on the line the empty title keeps the blank after it, which is dropped
        // on a line of its own, as the next row shows.
        QTest::newRow("beside other text the blank stays") << "[Adr.-Anrede RA] [Vorname Name RA]|"      << " Hans Muster|";
        QTest::newRow("address line without title")        << "A\n[Adr.-Anrede RA] [Vorname Name RA]\nB" << "A\nHans Muster\nB";
        QTest::newRow("empty remark line")                 << "A\n" + spaced("[Bemerkungen", 47) + "\nB" << "A\nB";
        // clang-format on
    }
    void emptyValuesLeaveNoStrayCharacters() {
        QFETCH(QString, templateText);
        QFETCH(QString, expected);
        TemplateValues values = sampleValues();
        values.Briefanrede.clear();
        values.Bemerkung.clear();
        // A name is set so that the address lines keep a value after the title empties.
        values.invoiceAddress.VornameName = QStringLiteral("Hans Muster");
        QCOMPARE(fillText(templateText, values), expected);
    }

    // A client of its own, so that templates and rows of the sample client do not interfere.
    void templateListAndTypes() {
        // Uses client 7, set in the global state, so TemplateFolder, TemplateList and TemplateType
        // all look at its folder and rows.
        SampleInstallation in;
        state().MandNr = 7;
        const QString folder = TemplateFolder(7);
        QVERIFY(QDir().mkpath(folder));
        for (const char* name : {"Rechnung.rtf", "Rechnung Englisch.rtf", "brief.RTF",
                                 "Angebot.rtf", "\u00c4nderung.rtf", "notiz.txt"}) {
            // Opening for writing creates an empty file, which is enough for the list; it is
            // closed when the QFile goes out of scope.
            QFile file(QDir(folder).filePath(QString::fromUtf8(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Sorted without the ending and without regard to letter case and accents.
        QCOMPARE(TemplateList(7), (QStringList{QString::fromUtf8("\u00c4nderung"), "Angebot",
                                               "brief", "Rechnung", "Rechnung Englisch"}));
        // The lookup finds the existing file in any letter case, "brief.RTF". A name with no file
        // still gets a path with ".rtf" in the client's folder.
        QCOMPARE(TemplatePath("BRIEF"), QDir(folder).filePath("brief.RTF"));
        QCOMPARE(TemplatePath("Neu"), QDir(folder).filePath("Neu.rtf"));

        Database& directory = in.directory;
        const QString insert =
            QStringLiteral("INSERT INTO DokVorlagen (MandNr, Dateiname, VORLTYP) VALUES (?, ?, ?)");
        // The type is stored with a trailing blank, and TemplateType returns it without one.
        // Client 8's row is there to check that other clients' rows are not seen.
        QVERIFY(directory.exec(insert, {7, "Rechnung", "INVOICE "}));
        QVERIFY(directory.exec(insert, {8, "Angebot", "OFFER"}));
        QVERIFY(directory.exec(insert, {7, "Über'Brief", "ORDER"}));
        QCOMPARE(TemplateType("rechnung"), QStringLiteral("INVOICE"));
        QCOMPARE(TemplateType("Angebot"), QString());  // another client's row
        // The name matches "Über'Brief" across letter case, umlaut and the quote alike.
        QCOMPARE(TemplateType("über'brief"), QStringLiteral("ORDER"));
        // The overload with a database and client number reads client 8's row that the
        // one-argument form does not see.
        QCOMPARE(TemplateType(directory, 8, "ANGEBOT"), QStringLiteral("OFFER"));
        QCOMPARE(TemplateType(""), QString());

        // The message puts the template name between two texts from the text table. The title is
        // German because init sets the German session.
        QCOMPARE(TemplateTypeMissingMessage("Angebot"),
                 GetText(Text::DocumentTemplate) +
                     " Angebot: " + GetText(Text::DocumentTypeNotDefinedPlease));
        QCOMPARE(TemplateTypeMissingTitle(), QStringLiteral("Fehler"));
    }

    // A client's list shows its language's shipped set; the other set is added on request,
    // with its types, and the user's own templates always show.
    void templateListHoldsTheClientsLanguageSet() {
        // Uses client 7 again, in a fresh sample installation, with two English shipped names, one
        // German one and a file of the user's own.
        SampleInstallation in;
        state().MandNr = 7;
        const QString folder = TemplateFolder(7);
        QVERIFY(QDir().mkpath(folder));
        for (const char* name : {"Rechnung.rtf", "Invoice.rtf", "Offer.rtf", "Eigene.rtf"}) {
            QFile file(QDir(folder).filePath(QString::fromUtf8(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        Database& directory = in.directory;
        // Before any shipped template is registered every file shows.
        QCOMPARE(TemplateList(7), (QStringList{"Eigene", "Invoice", "Offer", "Rechnung"}));
        QVERIFY(
            directory.exec("INSERT INTO DokVorlagen (MandNr, Dateiname, VORLTYP) VALUES (7, "
                           "'Rechnung', 'INVOICE')"));
        // Once the German shipped "Rechnung" is registered for client 7, the English shipped files
        // drop out of the list, while the user's "Eigene" stays.
        QCOMPARE(TemplateList(7), (QStringList{"Eigene", "Rechnung"}));

        // Returns 2 here, and afterwards Invoice and Offer are listed again, each registered with
        // its type. Invoice's Buchungstyp is the German name "Rechnung".
        QCOMPARE(AddShippedTemplateSet(directory, 7, TemplateLanguage::English, false), 2);
        QCOMPARE(TemplateList(7), (QStringList{"Eigene", "Invoice", "Offer", "Rechnung"}));
        QCOMPARE(TemplateType("Offer"), QStringLiteral("OFFER"));
        QCOMPARE(directory.scalar("SELECT Buchungstyp FROM DokVorlagen WHERE Dateiname = 'Invoice'")
                     .toString(),
                 QStringLiteral("Rechnung"));
        // Adding again adds nothing.
        QCOMPARE(AddShippedTemplateSet(directory, 7, TemplateLanguage::English, false), 0);
    }
};

// QTEST_MAIN provides main, which runs the slots of TestTemplateFill, with init before each test.
QTEST_MAIN(TestTemplateFill)
#include "tst_templatefill.moc"
