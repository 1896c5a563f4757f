#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The program's command line. Without a command it opens its windows as always; a command
// makes it do one job without any window and end with an exit status. A new command is one
// more row of CommandLineCommands() and its handler in WindowlessRun.

struct CommandLineCommand {
    QString option;          // "--pdf"
    QStringList valueNames;  // the values that follow it, for the usage text
    QList<int> fileValues;   // which of them name files (made absolute when read)
};

// Every command, in the order the usage text lists them.
const QList<CommandLineCommand>& CommandLineCommands();

struct CommandLineRequest {
    QString command;  // the option of the command; empty: open the windows
    QStringList values;
    std::optional<int> client;  // --client N: that client instead of the current one
    QString error;              // a command line that cannot be run; the usage follows it

    bool windowless() const { return !command.isEmpty() || !error.isEmpty(); }
};

// Reads the arguments after the program name. File names are made absolute against the
// current directory, since the program then works in its start directory. Arguments that are
// neither a command nor
// --client are left to Qt's own options (-platform and the like) when there is no command,
// and refused when there is one.
CommandLineRequest ParseCommandLine(const QStringList& arguments);

// "Usage:" and one line per command, "[--client N]" after each.
QString CommandLineUsage(const QString& programName);
