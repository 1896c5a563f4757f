#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// Conditions "field IN (?, ?, ...)" over many values, every value bound.

// "?, ?, ?" for `count` values.
QString Placeholders(qsizetype count);

// A part of a long list: its values and their placeholders.
struct InListPart {
    QString placeholders;
    QVariantList values;
};

// The numbers in parts of at most `partSize`, in their order: one statement a part keeps
// within the engine's limit of bound values and reads many rows per statement.
QList<InListPart> InListParts(const QList<int>& numbers, int partSize);
