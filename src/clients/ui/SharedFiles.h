#pragma once

// After a window wrote, copied or removed a file of the data folder (a grid layout, a report
// layout in the client's template folder): on a server the working copy goes to the server at
// once, so that the other workstations get it from there. The file stands here even when that
// fails; the user is told why, and of files changed on both sides. Nothing to do for a data
// directory of files.
void ShareChangedFiles();
