/*
 * Opens SQLite connections and runs prepared statements, reporting errors as result codes. A
 * statement is prepared, bound, stepped, then reset before reuse. Bound text is only borrowed
 * until that reset.
 */
#include "platform/settings/Sqlite.h"

#include <climits>

namespace engine::sqlite {

Db OpenDb(const std::string& file, int flags, int& rc, std::string& message) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // A failed open usually still yields a handle, so it is owned before rc is checked.
    Db db(raw);
    if (rc != SQLITE_OK) {
        // Copied before the reset below, which frees SQLite's own text.
        message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        db.reset();
    }
    return db;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

Statement Statement::Prepare(sqlite3* db, std::string_view sql, int& rc) {
    Statement s;
    // The length is passed as an int and would not fit.
    if (sql.size() > INT_MAX) {
        rc = SQLITE_TOOBIG;
        return s;
    }
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                            &raw, nullptr);
    s.stmt_.reset(raw);
    if (rc != SQLITE_OK) s.stmt_.reset();
    return s;
}

int Statement::BindText(int index, std::string_view v) {
    // An empty view may have no data pointer, which SQLite would store as NULL.
    const char* data = v.data() ? v.data() : "";
    return sqlite3_bind_text64(get(), index, data, v.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int Statement::Run() {
    int rc = Step();
    Reset();
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

void Statement::Reset() {
    sqlite3_reset(get());
    // sqlite3_reset keeps bindings, so this drops pointers to the caller's text.
    sqlite3_clear_bindings(get());
}

std::string Statement::ColumnText(int col) const {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get(), col));
    // Asked after the text call, which may convert the value and change its length.
    int bytes = sqlite3_column_bytes(get(), col);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

}  // namespace engine::sqlite
