// Builds an SQLite database file from an SQL script: mkdb OUTPUT SCRIPT.
// The build uses it to lay down Tablas/347Mod.mdb and Tablas/347Lec.mdb.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// The script runs against OUTPUT.tmp, which takes the final name only after every statement has
// succeeded, so a failing script leaves an existing OUTPUT untouched. Wrong usage exits with 2,
// other reported failures with 1.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdb OUTPUT SCRIPT\n");
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkdb: cannot read %s\n", argv[2]);
        return 1;
    }
    std::stringstream script;
    script << in.rdbuf();

    const std::string output = argv[1];
    const std::string building = output + ".tmp";
    // A leftover from an interrupted run would otherwise be opened as an existing database, and
    // the script would run on top of its tables.
    std::remove(building.c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open(building.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "mkdb: %s\n", sqlite3_errmsg(db));
        // SQLite normally hands back a handle even when opening fails, so it must still be closed.
        sqlite3_close(db);
        return 1;
    }
    char* message = nullptr;
    if (sqlite3_exec(db, script.str().c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "mkdb: %s: %s\n", argv[2], message ? message : "error");
        sqlite3_free(message);
        sqlite3_close(db);
        std::remove(building.c_str());
        return 1;
    }
    sqlite3_close(db);
    if (std::rename(building.c_str(), output.c_str()) != 0) {
        std::perror("mkdb: rename");
        return 1;
    }
    return 0;
}
