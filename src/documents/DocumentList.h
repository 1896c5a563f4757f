#pragma once

#include "masterdata/ListDefinition.h"

// The document list: one row per HEAD record, every field of HEAD in table order with its
// caption. The filter offers every column; a column's kind follows its field, not its place in
// a saved layout (DokNr and TotalDok numbers, DokDat and LiefDat ISO dates, the rest texts).
// Title "Liste der Dokumente", caption "Dokumente", layout file "Documents.grd".
ListDefinition DocumentListDefinition();

// The list column of a HEAD field; -1 when the list has no such column.
int DocumentListColumn(const QString& field);
