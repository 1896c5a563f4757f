#pragma once

#include <QString>

// The database engine the store works with and its version ("SQLite 3.40.1"), for the
// system information.
QString DatabaseEngineVersion();
