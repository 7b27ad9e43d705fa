#pragma once

#include "platform/automation/AutomationError.h"

#include <sqlite3.h>

namespace dao {

// The database engine's error numbers that callers and messages rely on.
namespace ErrorNumber {
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int FileNotFound = 3024;
constexpr int NoSuchTable = 3078;
constexpr int DataChanged = 3197;
constexpr int TableLocked = 3211;
constexpr int CouldNotUpdate = 3260;
constexpr int NoSuchField = 3265;
constexpr int NotADatabase = 3343;
constexpr int EngineError = 3000;
} // namespace ErrorNumber

automation::Error engineError(int number, const QString& description);
// The error of the last failed call on `db`, under the database error numbers
// the system's callers test for (ErrorNumber above).
automation::Error engineError(sqlite3* db, int code);
automation::Error fileNotFound(const QString& path);
automation::Error noCurrentRecord();
automation::Error noSuchField(const QString& name);

} // namespace dao
