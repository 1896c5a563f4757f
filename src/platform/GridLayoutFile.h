#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The saved column layout of a list window's grid ("Kunden.grd", "Artikel.grd",
// "Documents.grd", "Verbuchen.grd" in the data directory).
//
// File format, UTF-8 text, lines separated by LF (CR LF is accepted on reading):
//   BilanzoGridLayout<TAB>1
//   <field><TAB><width in pixels><TAB><1 visible | 0 hidden>     one line per column, in order
// A field name is the database field bound to the column; it may hold any character but a
// tab or a line break.

struct GridColumnLayout {
    QString field;
    int width = 0;
    bool visible = true;

    bool operator==(const GridColumnLayout&) const = default;
};

struct GridLayout {
    QList<GridColumnLayout> columns;  // in display order

    bool operator==(const GridLayout&) const = default;
};

// Writes the layout atomically: a failed write leaves the previous file as it was. Refuses
// (false, with a reason in *error) a layout it could not read back: an empty field name, a
// tab or line break in a name, a negative width or a field listed twice.
bool WriteGridLayout(const QString& path, const GridLayout& layout, QString* error = nullptr);

// The layout stored in the file, or nullopt (with a reason in *error) when the file is missing,
// unreadable or not a well-formed layout file. Callers then keep their default layout.
std::optional<GridLayout> ReadGridLayout(const QString& path, QString* error = nullptr);

// The layout to show for a grid whose columns are `fields`: the saved columns that the grid
// still has, in their saved order (names matched ignoring letter case, spelled as in `fields`),
// followed by the grid's fields the saved layout lacks, with their entry in `defaults` (or
// kDefaultGridColumnWidth and visible when `defaults` lacks them too). A file written by an
// older or newer program therefore never hides or breaks a column.
GridLayout ReconcileGridLayout(const GridLayout& saved, const QStringList& fields,
                               const GridLayout& defaults);

inline constexpr int kDefaultGridColumnWidth = 100;
