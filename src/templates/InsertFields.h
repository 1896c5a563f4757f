#pragma once

#include <QList>
#include <QString>

// The rows of the editor's insert-field list: every placeholder a template can hold, in the
// order the list shows them. The field name and the intended use are in the current
// language; the placeholder is always its English spelling, which is what gets inserted
// (templates are read in both spellings, so the English one works in every language).
struct InsertField {
    QString field;        // the field's name, shown in the first column
    QString placeholder;  // the text inserted into the document
    QString intendedUse;  // where in a template the field belongs; may be empty
    bool marker = false;  // "BeginBlock"/"EndBlock", shown apart from the fields
};

// The 65 rows, read from the text table in the current language.
QList<InsertField> InsertFieldRows();
