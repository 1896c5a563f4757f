/*
 * Fakes xdg-email with a shell script written into a temporary directory that becomes the whole
 * PATH, so code under test runs the script instead of any real program. The constructor saves PATH
 * before replacing it, and the destructor restores it.
 */
#include "support/XdgEmailStandIn.h"

#include <QFile>

XdgEmailStandIn::XdgEmailStandIn(const QByteArray& output, int exitStatus, bool present)
    : savedPath_(qgetenv("PATH")) {
    if (present) {
        QFile script(dir_.filePath(QStringLiteral("xdg-email")));
        script.open(QIODevice::WriteOnly);
        // Builtins only: the PATH holds nothing else.
        script.write(
            "#!/bin/sh\n"
            "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > \"" +
            QFile::encodeName(dir_.filePath(QStringLiteral("arguments"))) +
            "\"\n"
            "printf '%s\\n' '" +
            output + "' >&2\nexit " + QByteArray::number(exitStatus) + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", QFile::encodeName(dir_.path()));
}

XdgEmailStandIn::~XdgEmailStandIn() {
    qputenv("PATH", savedPath_);
}

QStringList XdgEmailStandIn::arguments() const {
    QFile file(dir_.filePath(QStringLiteral("arguments")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The script prints every argument followed by a line end, so the split leaves one empty
    // string at the end; with no arguments that empty string is the only entry, and removing it
    // leaves an empty list.
    arguments.removeLast();  // after the last line end
    return arguments;
}
