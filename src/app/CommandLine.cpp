#include "app/CommandLine.h"

#include <QFileInfo>

#include "core/TextTable.h"

namespace {

constexpr int kUsageText = 241;
const QString kClientOption = QStringLiteral("--client");

const CommandLineCommand* findCommand(const QString& option) {
    for (const CommandLineCommand& command : CommandLineCommands())
        if (command.option == option)
            return &command;
    return nullptr;
}

}  // namespace

const QList<CommandLineCommand>& CommandLineCommands() {
    static const QList<CommandLineCommand> commands{
        {QStringLiteral("--pdf"), {QStringLiteral("NUMBER"), QStringLiteral("OUT.pdf")}, {1}},
        {QStringLiteral("--cii"), {QStringLiteral("NUMBER"), QStringLiteral("OUT.xml")}, {1}},
        {QStringLiteral("--xrechnung"), {QStringLiteral("NUMBER"), QStringLiteral("OUT.xml")}, {1}},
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
            if (!ok || client < 1) {
                request.error = kClientOption + QStringLiteral(" ") + arguments.value(i + 1);
                return request;
            }
            request.client = client;
            ++i;
        } else if (const CommandLineCommand* command = findCommand(argument)) {
            if (!request.command.isEmpty() || i + command->valueNames.size() >= arguments.size()) {
                request.error = argument;
                return request;
            }
            request.command = command->option;
            request.values = arguments.mid(i + 1, command->valueNames.size());
            for (int file : command->fileValues)
                request.values[file] = QFileInfo(request.values[file]).absoluteFilePath();
            i += command->valueNames.size();
        } else {
            others.append(argument);
        }
    }
    if (!request.command.isEmpty() && !others.isEmpty())
        request.error = others.first();
    else if (request.command.isEmpty() && request.client)
        request.error = kClientOption;
    return request;
}

QString CommandLineUsage(const QString& programName) {
    QString usage = GetText(kUsageText);
    for (const CommandLineCommand& command : CommandLineCommands())
        usage += QStringLiteral("\n  %1 %2 %3 [%4 N]")
                     .arg(programName, command.option, command.valueNames.join(QLatin1Char(' ')),
                          kClientOption);
    return usage;
}
