#pragma once

#include <string>

struct sqlite3;

// The game's own SQLite files (purchase log, contacts, analytics queue): telling a file that is
// no sound database any more, and moving one aside so that a fresh one can
// take its place while the damaged one stays for inspection.
namespace damaged_database {

// A result code that says the file itself is bad, not the moment.
bool isDamage(int rc);
// The open database fails SQLite's quick check: a file that is no database,
// a zeroed or torn page.
bool failsQuickCheck(sqlite3* db);
// Renames the file, and any journal it left, to "<path>.damaged-<n>" with one
// log line naming what it held. Answers the new path; empty (also logged)
// when it could not be moved.
std::string setAside(const std::string& path, const char* what);

}  // namespace damaged_database
