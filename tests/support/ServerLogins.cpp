/*
 * Points libpq at a test password file for the object's lifetime and puts both environment
 * variables back afterwards.
 */
#include "support/ServerLogins.h"

#include <QtGlobal>

ServerLogins::ServerLogins(const QString& passwordFile, bool keepEnvironmentPassword)
    : passFile_(qgetenv("PGPASSFILE")),
      password_(qgetenv("PGPASSWORD")),
      hadPassFile_(qEnvironmentVariableIsSet("PGPASSFILE")),
      hadPassword_(qEnvironmentVariableIsSet("PGPASSWORD")) {
    qputenv("PGPASSFILE", passwordFile.toLocal8Bit());
    if (!keepEnvironmentPassword)
        qunsetenv("PGPASSWORD");
}

ServerLogins::~ServerLogins() {
    if (hadPassFile_)
        qputenv("PGPASSFILE", passFile_);
    else
        qunsetenv("PGPASSFILE");
    // A PGPASSWORD that was unset at the start is not touched here, so one the test set itself
    // stays.
    if (hadPassword_)
        qputenv("PGPASSWORD", password_);
}
