#pragma once

#include <QString>

// Gives client `clientNumber` the templates and report layouts of client `sourceClient`:
// creates "Mand_<n>.tpl" in `targetDirectory` (an existing folder is fine) and copies into
// it every "*.rtf", "*.gra" and "*.grc" file of the source client's template folder in
// `dataPath` that the target folder does not hold yet (letter case ignored). Failures of
// single files are skipped, and so are symbolic links: a linked file, or a linked folder on
// either side, is never followed. Returns the number of files copied.
int CopyTemplates(int clientNumber, int sourceClient, const QString& dataPath,
                  const QString& targetDirectory);
