/*
 * Run-wide helpers created once on first call and then reused: a core application and a temporary
 * folder for input files; every setup failure prints to stderr and aborts.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

void StartFuzzApplication(int* argc, char*** argv) {
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    (void)app;
}

QString FuzzFolder() {
    static QTemporaryDir folder([] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        // A writable /dev/shm keeps input files in memory; otherwise the system temp path is used.
        const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
        return QDir(base).filePath(QStringLiteral("bilanzo-fuzz-XXXXXX"));
    }());
    if (!folder.isValid())
        FuzzFailure("cannot create the run's folder");
    return folder.path();
}

QString WriteFuzzInput(const QString& name, const uint8_t* data, size_t size) {
    const QString path = QDir(FuzzFolder()).filePath(name);
    QFile file(path);
    // Truncate keeps no tail of a longer earlier input written under the same name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        FuzzFailure("cannot write the input file");
    return path;
}

void FuzzFailure(const char* what) {
    std::fprintf(stderr, "fuzz harness: %s\n", what);
    std::abort();
}
