#pragma once

#include "core/UserMessage.h"
#include "store/FileCopy.h"

// The message for a failed copy of the directory dialog: 604 disk full, 605 no permission,
// 606 device error, 615 a missing folder (with the path), 148 a symbolic link, 607 anything
// else; title 11, with the files and the system's reason below.
UserMessage CopyFailureMessage(const CopyResult& result, const QString& targetFolder);
