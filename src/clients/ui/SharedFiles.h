#pragma once

// After a window wrote, copied or removed a file of the data folder (a grid layout, a report
// layout or a template in the client's template folder): on a server the working copy goes to
// the server at once, so that the other workstations get it from there. A file another
// workstation changed meanwhile is not overwritten: the user chooses which version stands, or
// leaves both as they are. The file stands here even when sharing fails; the user is told why.
// Nothing to do for a data directory of files.
void ShareChangedFiles();
