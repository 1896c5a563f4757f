/*
 * Runs one command-line command without windows and turns its outcome into a process exit status.
 * RunWindowless first sets up the language, then answers help and version, then rejects unknown or
 * malformed requests. After that it makes the data directory and client current the way start-up
 * does and hands the values to the command's handler from a static table. Handlers report through
 * fail, which writes the reason to stderr and passes the status back, so each failure prints its
 * message and returns a WindowlessExit value.
 */
#include "app/WindowlessRun.h"

#include <QTextStream>

#include <QHash>
#include <cstdio>
#include <functional>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "clients/ClientLocale.h"
#include "clients/CurrentClient.h"
#include "clients/DataCopy.h"
#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "core/Version.h"
#include "documents/PrintableDocument.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "templates/CiiCommand.h"
#include "templates/DocumentOutput.h"

namespace {

constexpr int kNoSuchDocumentText = 240;
constexpr int kNoSuchClientText = 242;
constexpr int kCiiNotWrittenText = 458;
constexpr int kDataNotCopiedText = 488;
constexpr int kNoClientFoldersText = 554;

// Returns the status it was given, so a handler can end with a single return fail(status, reason).
int fail(int status, const QString& reason) {
    std::fputs(qPrintable(reason + QLatin1Char('\n')), stderr);
    return status;
}

// A client without a row or without its database file is not there.
bool makeClientCurrent(int client) {
    Database directory;
    if (!directory.open(CurrentDirectoryDatabase()) || !LoadClientIntoState(directory, client))
        return false;
    // MandNr changes only after the directory opened and the client's row loaded; a failure there
    // leaves the number as it was.
    state().MandNr = client;
    Database clientDb;
    // An open failure other than Missing still counts as success. Only a missing file makes the
    // client absent; a database that exists but fails otherwise is left for the command to report.
    return clientDb.open(CurrentClientDatabase()) || clientDb.fault() != DatabaseFault::Missing;
}

// --pdf NUMBER OUT.pdf
int writePdf(const QStringList& values) {
    const QString& numberText = values.at(0);
    bool isNumber = false;
    // The number is parsed before the database opens but checked only after. Text such as "12a"
    // therefore still needs a usable database, then reports the no-such-document text followed by
    // the text as typed.
    const int number = numberText.trimmed().toInt(&isNumber);
    Database clientDb;
    if (!clientDb.open(CurrentClientDatabase()))
        return fail(ExitNoData, clientDb.path() + QLatin1Char(' ') + clientDb.errorText());
    const std::optional<PrintableDocument> document =
        isNumber ? ReadPrintableDocument(clientDb, number) : std::nullopt;
    if (!document)
        return fail(ExitNoData, GetText(kNoSuchDocumentText) + QLatin1Char(' ') + numberText);
    const DocumentOutputOutcome outcome =
        WriteDocumentPdf(document->printJob(), clientDb, values.at(1));
    // The PDF is written; what it lacks (payment reference, electronic invoice) is told.
    for (const QString& notice : outcome.notices)
        QTextStream(stderr) << notice << '\n';
    // The switch returns for each status; the return after it is reached only for a value outside
    // the enumeration.
    switch (outcome.status) {
        case DocumentOutputOutcome::Status::Ok:
            return ExitDone;
        case DocumentOutputOutcome::Status::TemplateMissing:
            return fail(ExitTemplateMissing, DocumentOutputMessage(outcome));
        case DocumentOutputOutcome::Status::NotWritten:
            return fail(ExitNotWritten, DocumentOutputMessage(outcome));
    }
    return ExitNotWritten;
}

// --cii NUMBER OUT.xml, --xrechnung NUMBER OUT.xml: the electronic invoice of a stored invoice
// or credit note.
int writeCii(const QStringList& values, EInvoiceProfile profile) {
    bool isNumber = false;
    const int number = values.at(0).trimmed().toInt(&isNumber);
    // Unlike writePdf, a non-number is rejected before any database is touched.
    if (!isNumber)
        return fail(ExitNoData, GetText(kNoSuchDocumentText) + QLatin1Char(' ') + values.at(0));
    const EInvoiceOutcome outcome = WriteCiiOfClient(state().MandNr, number, values.at(1), profile);
    if (outcome.ok())
        return ExitDone;
    // Only the not-written text maps to ExitNotWritten; every other failure text ends with
    // ExitNoData.
    return fail(outcome.textNumber == kCiiNotWrittenText ? ExitNotWritten : ExitNoData,
                GetText(outcome.textNumber) + QLatin1Char(' ') + outcome.detail);
}

// --copy-data FROM TO: the whole data directory from a folder to a server or back, before and
// without any client being made current.
int copyData(const QStringList& values) {
    const DataCopyOutcome outcome = CopyDataDirectory(values.at(0), values.at(1));
    QTextStream out(stdout);
    for (const QString& line : outcome.report)
        out << line << '\n';
    // Flushed before any failure goes to stderr, so the report lines come out ahead of the error
    // message.
    out.flush();
    if (!outcome.copied)
        return fail(ExitNotWritten,
                    GetText(kDataNotCopiedText) + QLatin1Char('\n') + outcome.error);
    // A copy that succeeded but left entries behind still fails, listing them one per line.
    if (!outcome.leftOver.isEmpty())
        return fail(ExitNotWritten, GetText(kNoClientFoldersText) + QLatin1Char('\n') +
                                        outcome.leftOver.join(QLatin1Char('\n')));
    return ExitDone;
}

using CommandHandler = std::function<int(const QStringList& values)>;

// Built once on first use. The two electronic-invoice commands share writeCii and differ only in
// the profile their lambdas bind. Every handler reads values 0 and 1 without checking the count,
// so a request reaching them must carry both.
const QHash<QString, CommandHandler>& handlers() {
    static const QHash<QString, CommandHandler> table{
        {QStringLiteral("--pdf"), writePdf},
        {QStringLiteral("--copy-data"), copyData},
        {QStringLiteral("--cii"),
         [](const QStringList& values) { return writeCii(values, EInvoiceProfile::En16931); }},
        {QStringLiteral("--xrechnung"),
         [](const QStringList& values) { return writeCii(values, EInvoiceProfile::XRechnung); }},
    };
    return table;
}

}  // namespace

int RunWindowless(const CommandLineRequest& request, const QString& startDirectory,
                  const QString& programName) {
    // The usage and the messages in the user's language.
    SetStartDirectory(startDirectory);
    ReadLanguageSetting();
    // Help and version are answered only for a request without a parse error, and need neither
    // data nor client.
    if (request.error.isEmpty() && request.command == kHelpOption) {
        QTextStream(stdout) << CommandLineUsage(programName) << '\n';
        return ExitDone;
    }
    if (request.error.isEmpty() && request.command == kVersionOption) {
        QTextStream(stdout) << QStringLiteral("Bilanzo Invoice ") << VersionText() << '\n';
        return ExitDone;
    }
    // An unknown command yields an empty function. It and any parse error both end with the error
    // text, the usage and ExitUsage (2).
    const CommandHandler handler = handlers().value(request.command);
    if (!request.error.isEmpty() || !handler)
        return fail(ExitUsage, request.error + QLatin1Char('\n') + CommandLineUsage(programName));
    // Data copying runs without ResolveDataAndClient, so neither the data location override nor
    // any client check applies to it.
    if (request.command == QLatin1String("--copy-data"))
        return handler(request.values);

    // Must come before ResolveDataAndClient, which otherwise reads the stored data path.
    if (request.data)
        UseDataLocationForThisRun(*request.data);
    if (ResolveDataAndClient() == StartupResult::EndProgram)
        return ExitNoData;
    // A named client is switched to only when it differs from the one start-up made current. For
    // client 7 the message is the no-such-client text followed by " 7".
    if (request.client && *request.client != state().MandNr && !makeClientCurrent(*request.client))
        return fail(ExitNoData,
                    GetText(kNoSuchClientText) + QStringLiteral(" %1").arg(*request.client));
    // Locale values are loaded after the final client is chosen, so formats match the client the
    // command works on.
    LoadClientLocaleValues();
    return handler(request.values);
}
