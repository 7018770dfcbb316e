#pragma once
// Thin owning wrappers around SQLite's connection and statement handles.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::sqlite {

struct DbCloser {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
// An open connection; closing it is the deleter's job.
using Db = std::unique_ptr<sqlite3, DbCloser>;

// Opens a connection. On failure returns null, with the result code in rc and SQLite's
// explanation in message.
Db OpenDb(const std::string& file, int flags, int& rc, std::string& message);

// Runs one or more SQL statements that take no parameters (pragmas, schema, BEGIN/COMMIT).
int Exec(sqlite3* db, const char* sql);

// A prepared statement. Text is bound without copying: it must stay alive until the statement
// has run and been reset.
class Statement {
  public:
    Statement() = default;
    // Compiles one statement; on failure the result is empty and rc says why.
    static Statement Prepare(sqlite3* db, std::string_view sql, int& rc);

    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_.get(); }

    int BindInt(int index, int64_t v) { return sqlite3_bind_int64(get(), index, v); }
    int BindDouble(int index, double v) { return sqlite3_bind_double(get(), index, v); }
    int BindText(int index, std::string_view v);

    int Step() { return sqlite3_step(get()); }
    // Steps a statement that returns no rows and resets it: SQLITE_OK or the error.
    int Run();
    // Ready for the next use; also ends any read the statement had open.
    void Reset();

    int ColumnType(int col) const { return sqlite3_column_type(get(), col); }
    int64_t ColumnInt(int col) const { return sqlite3_column_int64(get(), col); }
    double ColumnDouble(int col) const { return sqlite3_column_double(get(), col); }
    std::string ColumnText(int col) const;

  private:
    struct Finalizer {
        void operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

// Resets a statement when the scope ends, so a query never keeps its read open.
class ResetOnExit {
  public:
    explicit ResetOnExit(Statement& s) : s_(s) {}
    ~ResetOnExit() { s_.Reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    Statement& s_;
};

}  // namespace engine::sqlite
