#pragma once

#include <QByteArray>
#include <QString>

// Writes a file with every missing folder level; false when it cannot be written.
bool WriteTestFile(const QString& path, const QByteArray& content);

// The whole content of a file; empty when it cannot be read.
QByteArray ReadTestFile(const QString& path);
