#pragma once

#include <QString>

// What the About window tells about the program and this machine, a line each: the program's
// version, Qt, the database engine, the operating system, the data directory and the current
// client's database with its size (or that it is missing). Labels in the interface language.
QString SystemInfoText();
