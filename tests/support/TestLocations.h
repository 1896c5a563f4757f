#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/DatabaseLocation.h"

// Where a test's databases live. A test program registered twice runs once on files and once,
// as its "_pg" twin (BILANZO_TEST_ENGINE=postgresql), on schemas of the PostgreSQL server that
// libpq's environment names (PGHOST, PGPORT, PGUSER, PGDATABASE; scripts/test.sh starts one
// with pg_virtualenv). Schemas made here are dropped when the object goes.
class TestLocations {
public:
    explicit TestLocations(const QString& folder);
    ~TestLocations();
    TestLocations(const TestLocations&) = delete;
    TestLocations& operator=(const TestLocations&) = delete;

    static bool onServer();
    // The server of the "_pg" run, as a URI without password.
    static QString serverUri();

    // A location not yet used: a file `name`.mdb in the folder, or a schema of that name made
    // unique for this process.
    DatabaseLocation fresh(const QString& name);
    // A server schema that code under test makes, to be dropped with the others.
    void adopt(const DatabaseLocation& location);
    // A data directory of its own on the server: a new database (as a server URI), dropped when
    // the object goes.
    QString freshServerDataDirectory();

private:
    QString folder_;
    QList<DatabaseLocation> schemas_;
    QStringList databases_;
};
