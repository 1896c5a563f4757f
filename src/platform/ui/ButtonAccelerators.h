#pragma once

class QObject;

// Gives every button of every window an accelerator (WithAccelerators): each time a window is
// shown or activated, so that texts set again after a change of language get theirs too.
// Installed once on the application by the program.
void KeepButtonAccelerators(QObject* application);
