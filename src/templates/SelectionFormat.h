#pragma once

#include <QString>
#include <optional>

class QTextCursor;

// The character attributes of a selection as the format bar shows them: each attribute that
// is the same throughout the selection, unset where the selection mixes values. Without a
// selection, the attributes that typed text would get.
struct SelectionFormat {
    std::optional<QString> family;
    std::optional<qreal> pointSize;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
};

SelectionFormat UniformFormat(const QTextCursor& cursor);
