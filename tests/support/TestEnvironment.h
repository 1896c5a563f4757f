#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh world for one test: a temporary folder for the settings store, a program folder
// (start directory) and a data directory, and a reset program state. The shipped files of the
// build (seed databases, steuersatz.txt, Post.txt, the sample accounting files) can be copied in.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    QString root() const { return dir_.path(); }
    QString startDirectory() const;  // <root>/program
    QString dataDirectory() const;   // <root>/program/data

    // Copies the shipped files of the built program folder into the start directory, and
    // the seed databases into the data directory (German seeds unless english is true: then
    // only the English seeds, as an English installation ships them).
    void installProgram(bool english = false);
    // Copies one file of the built program folder (path relative to it) to `target`.
    static bool copyShipped(const QString& relativePath, const QString& target);
    static QString builtProgramDirectory();

private:
    QTemporaryDir dir_;
};
