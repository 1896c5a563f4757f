/*
 * Turns the program's arguments into one CommandLineRequest in a single pass. --client and --data
 * take the next argument, --help, -h and --version end the pass at once, a row of
 * CommandLineCommands takes its value count, and everything else is collected. After the pass, the
 * collected words and the --client and --data choices are checked against the chosen command, and
 * the first problem found becomes the error. CommandLineUsage lists the same table.
 */
#include "app/CommandLine.h"

#include <QFileInfo>
#include <algorithm>

#include "core/TextTable.h"
#include "store/DatabaseLocation.h"

namespace {

constexpr int kUsageText = 241;
const QString kClientOption = QStringLiteral("--client");
const QString kDataOption = QStringLiteral("--data");

// Returns a pointer into the function-static command list, so it stays valid for the whole run; it
// returns null for anything that is not a command.
const CommandLineCommand* findCommand(const QString& option) {
    for (const CommandLineCommand& command : CommandLineCommands())
        if (command.option == option)
            return &command;
    return nullptr;
}

// Qt reads its options with one dash or two; only those with two could be mistaken for a
// command of ours, so only they are checked against Qt's list.
bool isQtOption(const QString& argument) {
    static const QStringList names{
        QStringLiteral("platform"),
        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"),
        QStringLiteral("reverse"),
        QStringLiteral("session"),
        QStringLiteral("style"),
        QStringLiteral("stylesheet"),
        QStringLiteral("widgetcount"),
        QStringLiteral("display"),
        QStringLiteral("geometry"),
        QStringLiteral("name"),
        QStringLiteral("title"),
        QStringLiteral("visual"),
        QStringLiteral("ncols"),
        QStringLiteral("cmap"),
        QStringLiteral("nograb"),
        QStringLiteral("dograb"),
        QStringLiteral("sync"),
        QStringLiteral("qmljsdebugger"),
        QStringLiteral("testability"),
    };
    // This is reached only for arguments starting with two dashes: mid(2) drops them and the part
    // before any '=' is the name, so "--style=fusion" gives "style".
    const QString name = argument.mid(2).section(QLatin1Char('='), 0, 0);
    return names.contains(name);
}

bool isUnknownOption(const QString& argument) {
    // A bare "--" does not count as an option.
    return argument.startsWith(QStringLiteral("--")) && argument.size() > 2 &&
           !isQtOption(argument);
}

}  // namespace

const QList<CommandLineCommand>& CommandLineCommands() {
    // fileValues gives the value indices made absolute. {1} is the output file of --pdf, --cii and
    // --xrechnung. --copy-data makes both paths absolute and, with client false, refuses --client
    // and --data.
    static const QList<CommandLineCommand> commands{
        {QStringLiteral("--pdf"), {QStringLiteral("NUMBER"), QStringLiteral("OUT.pdf")}, {1}},
        {QStringLiteral("--cii"), {QStringLiteral("NUMBER"), QStringLiteral("OUT.xml")}, {1}},
        {QStringLiteral("--xrechnung"), {QStringLiteral("NUMBER"), QStringLiteral("OUT.xml")}, {1}},
        {QStringLiteral("--copy-data"),
         {QStringLiteral("FROM"), QStringLiteral("TO")},
         {0, 1},
         false},
    };
    return commands;
}

CommandLineRequest ParseCommandLine(const QStringList& arguments) {
    CommandLineRequest request;
    QStringList others;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == kClientOption) {
            bool ok = false;
            const int client = arguments.value(i + 1).toInt(&ok);
            // A missing value reads as an empty string and fails toInt, so "--client" at the end,
            // or "--client 0", is refused with the option and that value.
            if (!ok || client < 1) {
                request.error = kClientOption + QStringLiteral(" ") + arguments.value(i + 1);
                return request;
            }
            request.client = client;
            ++i;
        } else if (argument == kDataOption) {
            const QString location = arguments.value(i + 1);
            // A following option is not taken as a location, so "--data --pdf" is refused instead
            // of swallowing the command.
            if (location.isEmpty() || location.startsWith(QStringLiteral("--"))) {
                request.error = kDataOption;
                return request;
            }
            request.data = DatabaseLocation::isServerUri(location)
                               ? location
                               : QFileInfo(location).absoluteFilePath();
            ++i;
        } else if (argument == kHelpOption || argument == QStringLiteral("-h") ||
                   argument == kVersionOption) {
            // Answered whatever else the line holds.
            request.command = argument == kVersionOption ? kVersionOption : kHelpOption;
            request.values.clear();
            request.error.clear();
            return request;
        } else if (const CommandLineCommand* command = findCommand(argument)) {
            // A command is refused when one was already chosen or too few values follow: for
            // {"--pdf", "7"}, 0 + 2 >= 2 refuses it, while {"--pdf", "7", "out.pdf"} passes.
            if (!request.command.isEmpty() || i + command->valueNames.size() >= arguments.size()) {
                request.error = argument;
                return request;
            }
            request.command = command->option;
            request.values = arguments.mid(i + 1, command->valueNames.size());
            // A server URI names no file.
            for (int file : command->fileValues)
                if (!DatabaseLocation::isServerUri(request.values[file]))
                    request.values[file] = QFileInfo(request.values[file]).absoluteFilePath();
            i += command->valueNames.size();
        } else {
            others.append(argument);
        }
    }
    const auto unknown = std::find_if(others.cbegin(), others.cend(), isUnknownOption);
    // Here request.command is always a row of the table, since help and version returned inside
    // the loop, so findCommand below never returns null. --data without a command is allowed,
    // while --client without one is refused.
    if (!request.command.isEmpty() && !others.isEmpty())
        request.error = others.first();
    else if (unknown != others.cend())
        request.error = *unknown;
    else if (request.client && (request.command.isEmpty() || !findCommand(request.command)->client))
        request.error = kClientOption;
    else if (request.data && !request.command.isEmpty() && !findCommand(request.command)->client)
        request.error = kDataOption;
    return request;
}

QString CommandLineUsage(const QString& programName) {
    QString usage = GetText(kUsageText);
    for (const CommandLineCommand& command : CommandLineCommands()) {
        // Each line reads like "  prog --pdf NUMBER OUT.pdf", followed by the --data and --client
        // brackets for commands that take them.
        usage += QStringLiteral("\n  %1 %2 %3")
                     .arg(programName, command.option, command.valueNames.join(QLatin1Char(' ')));
        if (command.client)
            usage += QStringLiteral(" [%1 LOCATION] [%2 N]").arg(kDataOption, kClientOption);
    }
    usage += QStringLiteral("\n  %1 [%2 LOCATION]\n  %1 %3\n  %1 %4")
                 .arg(programName, kDataOption, kHelpOption, kVersionOption);
    return usage;
}
