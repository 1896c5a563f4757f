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
    bool client = true;      // whether --client N and --data LOCATION choose what it works on
};

// Every command, in the order the usage text lists them.
const QList<CommandLineCommand>& CommandLineCommands();

// Asking for the usage or the version: answered on standard output, exit status 0.
inline const QString kHelpOption = QStringLiteral("--help");
inline const QString kVersionOption = QStringLiteral("--version");

struct CommandLineRequest {
    QString command;  // the option of the command (kHelpOption and kVersionOption too); empty:
                      // open the windows
    QStringList values;
    std::optional<int> client;  // --client N: that client instead of the current one
    // --data LOCATION: that data directory (a folder, made absolute, or a server URI) for this
    // run instead of the one the settings name; the settings keep theirs.
    std::optional<QString> data;
    QString error;  // a command line that cannot be run; the usage follows it

    bool windowless() const { return !command.isEmpty() || !error.isEmpty(); }
};

// Reads the arguments after the program name. File names are made absolute against the
// current directory, since the program then works in its start directory. Without a command,
// Qt's own options (-platform, --style=fusion and the like) and plain words are left to Qt; an
// option with two dashes that is neither ours nor Qt's is refused, so a mistyped command never
// opens the windows instead. With a command, anything else is refused.
CommandLineRequest ParseCommandLine(const QStringList& arguments);

// "Usage:" and one line per command, "[--client N]" after those that take it, then --help and
// --version.
QString CommandLineUsage(const QString& programName);
