#pragma once

// Takes the current client into use, as closing the client list does: it becomes the client of
// the next start, its accounting data and (on a machine without a locale) its country's locale
// values are read, and the first time it is used its base data arrive with the progress window
// on screen (the template source client's templates, postal codes and VAT rates).
void TakeCurrentClientIntoUse();
