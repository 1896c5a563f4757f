#pragma once

class Database;

// A client database of the program's schema in the run's folder (FuzzSupport.h), created and
// opened on first use and kept for the whole run. Its commits skip the flush to disk: the file
// is thrown away after the run, and a flush per execution would make the run a hundred times
// slower. Harnesses leave its tables as they found them, so the file does not grow.
Database& FuzzClientDatabase();
