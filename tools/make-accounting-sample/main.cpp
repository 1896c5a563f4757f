// Writes the sample client's accounting data directory: two company files of the accounting
// program, one per fiscal year, from one text definition of the chart of accounts.
//   make-accounting-sample CHART.tsv OUTPUT_DIRECTORY
// Muster2025.aci stores the account names plain, Muster2026.aci scrambled, so that the
// program meets both kinds of file. The format of CHART.tsv is described at its top.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>

#include "clients/CompanyFile.h"

namespace {

// Prints the message and returns false, so readChart can write "return fail(...)". main ignores
// the result and returns 1 itself.
bool fail(const QString& text) {
    std::fprintf(stderr, "make-accounting-sample: %s\n", qUtf8Printable(text));
    return false;
}

// On a non-number, value is set to 0 and false is returned. Every caller stops on false, so that 0
// is never kept as data.
bool toInt(const QString& text, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

// The 1-based position of an account number in the chart, or 0.
int positionOf(const AccountingData& data, int number) {
    // Positions start at 1, so 0 can mean "not found". With duplicate numbers the first wins.
    // Example: for a chart of 1000, 1020, 1100, the number 1100 gives 3.
    for (qsizetype i = 0; i < data.Accounts.size(); ++i) {
        if (data.Accounts[i].number == number)
            return static_cast<int>(i + 1);
    }
    return 0;
}

// Records may come in any order. Bounds and clearing are resolved only after the loop because they
// name accounts that may be listed later.
bool readChart(const QString& path, AccountingData& data) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1").arg(path));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QStringList boundNumbers;
    int clearingNumber = 0;
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Blank and # lines are judged on the trimmed text, but fields are split from the raw line
        // so empty tab-separated fields keep their places.
        const QStringList f = lines[n].split(QLatin1Char('\t'));
        // n counts from 0, so messages add 1 to number lines from 1.
        const QString where = QStringLiteral("%1 line %2").arg(path).arg(n + 1);
        const QString& type = f[0];
        // A record is accepted only with its exact field count; any other type or count stops the
        // read in the final else.
        if (type == QLatin1String("account") && f.size() == 5) {
            Account a;
            a.name = f[2];
            if (!toInt(f[1], a.number) || !toInt(f[3], a.kind) || !toInt(f[4], a.group))
                return fail(where + QStringLiteral(": bad account"));
            data.Accounts << a;
        } else if (type == QLatin1String("taxcode") && f.size() == 7) {
            TaxCode t;
            // Fields 1 to 5 are copied as text; field 6 is the numeric kind.
            for (int i = 0; i < 5; ++i)
                t.columns[i] = f[i + 1];
            if (!toInt(f[6], t.kind))
                return fail(where + QStringLiteral(": bad tax code"));
            data.TaxCodes << t;
        } else if (type == QLatin1String("costcentre") && f.size() == 3) {
            CostCentre c;
            c.name = f[2];
            if (!toInt(f[1], c.number))
                return fail(where + QStringLiteral(": bad cost centre"));
            data.CostCentres << c;
        } else if (type == QLatin1String("bounds") && f.size() == 13) {
            // Keeps the twelve account numbers after the tag; a later bounds line replaces an
            // earlier one.
            boundNumbers = f.mid(1);
        } else if (type == QLatin1String("clearing") && f.size() == 2) {
            // Stays an account number until the chart is complete.
            if (!toInt(f[1], clearingNumber))
                return fail(where + QStringLiteral(": bad account"));
        } else if (type == QLatin1String("layout") && f.size() == 2) {
            if (!toInt(f[1], data.PostingLayout))
                return fail(where + QStringLiteral(": bad layout"));
        } else {
            return fail(where + QStringLiteral(": unknown record or wrong field count"));
        }
    }
    // Without a bounds record the list is empty and the read fails here.
    if (boundNumbers.size() != 12)
        return fail(path + QStringLiteral(": no bounds record"));
    for (int i = 0; i < 12; ++i) {
        int number = 0;
        // Each bound is stored as the account's chart position, not its number. An unknown number
        // gives 0 and fails; for example, bound 1100 stored as the third account becomes 3.
        if (!toInt(boundNumbers[i], number) ||
            (data.RangeBounds[i] = positionOf(data, number)) == 0)
            return fail(path + QStringLiteral(": bound %1 names no account").arg(i + 1));
    }
    // A missing clearing record leaves the number 0, which fails here unless the chart holds an
    // account numbered 0.
    data.PostingAccountIndex = positionOf(data, clearingNumber);
    if (data.PostingAccountIndex == 0)
        return fail(path + QStringLiteral(": the clearing account is not in the chart"));
    return true;
}

// Each file gets the whole chart and a calendar fiscal year. The skipped counts are fixed except
// the first, which follows the number of accounts.
CompanyFile companyFile(const AccountingData& chart, int year, const QString& keyText,
                        int keyLength) {
    CompanyFile file;
    file.data = chart;
    file.data.FiscalYearBegin = {1, 1, year};
    file.data.FiscalYearEnd = {31, 12, year};
    file.keyText = keyText;
    file.keyLength = keyLength;
    file.skipped.numbersAfterAccounts = static_cast<int>(chart.Accounts.size());
    file.skipped.sixTextRecords = 2;
    file.skipped.numbersPerTaxCode = 2;
    file.skipped.textNumberPairs = 3;
    file.skipped.fourItemRecords = {2, 1, 0};
    file.skipped.fiveTextRecords = 1;
    file.skipped.numbersPerFiveTextRecord = 3;
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-accounting-sample CHART.tsv OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QString chartPath = QString::fromLocal8Bit(argv[1]);
    const QDir output(QString::fromLocal8Bit(argv[2]));
    AccountingData chart;
    if (!readChart(chartPath, chart))
        return 1;
    // mkpath also succeeds when the directory already exists.
    if (!QDir().mkpath(output.path())) {
        fail(QStringLiteral("cannot create %1").arg(output.path()));
        return 1;
    }

    // A key text of exactly 40 characters keeps the names plain; a longer one scrambles them
    // under its first keyLength characters.
    const QString plainKey = QStringLiteral("Muster AG Firmendatei 2025 Bilanzo 00001");
    const QString scramblingKey =
        QStringLiteral("Muster AG Firmendatei 2026 Schluessel K7pQ2vZx9rTb Bilanzo 00001");
    // Confirms the key lengths that the rule above relies on before any file is written.
    if (plainKey.size() != 40 || scramblingKey.size() <= 40) {
        fail(QStringLiteral("the key texts do not have the lengths their files need"));
        return 1;
    }
    const struct {
        const char* name;
        CompanyFile file;
    } files[] = {
        {"Muster2025.aci", companyFile(chart, 2025, plainKey, 0)},
        {"Muster2026.aci", companyFile(chart, 2026, scramblingKey, 23)},
    };
    // Stops at the first file that fails; a file already written stays on disk.
    for (const auto& f : files) {
        QString error;
        if (!writeCompanyFile(output.filePath(QString::fromLatin1(f.name)), f.file, &error)) {
            fail(QStringLiteral("cannot write %1: %2").arg(QString::fromLatin1(f.name), error));
            return 1;
        }
    }
    return 0;
}
