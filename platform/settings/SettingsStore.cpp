#include "platform/settings/SettingsStore.h"

#include "platform/settings/Sqlite.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemoryName = ":memory:";
// Only ever waited on if another program holds the file; the game itself keeps one connection.
constexpr int kBusyTimeoutMs = 50;
// While writes fail, analytics events wait in memory up to this many; later ones are dropped.
constexpr size_t kMaxUnsavedEvents = 10000;
// How long after a commit the background thread makes it power-safe: soon for urgent keys,
// at leisure for the rest. Each checkpoint is two syncs, so these also bound how often the
// disk is asked to wait.
constexpr std::chrono::milliseconds kUrgentCheckpointGap{1500};
constexpr std::chrono::milliseconds kRoutineCheckpointGap{20000};

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS kv(
    key   TEXT PRIMARY KEY NOT NULL,
    type  INTEGER NOT NULL,
    value
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS outbox(
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    time    REAL NOT NULL,
    kind    TEXT NOT NULL,
    payload TEXT NOT NULL
);
)sql";

// kv.type as stored on disk: never renumber.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

using Value = std::variant<int, float, std::string>;
using Cache = std::map<std::string, Value, std::less<>>;

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    return a == b;
}

// Failures that say nothing about the file's contents: moving it aside would throw away
// settings that are fine.
bool IsTransient(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

struct Status {
    int rc = SQLITE_OK;
    std::string message;
    bool ok() const { return rc == SQLITE_OK; }
};

Status ErrorOf(sqlite3* db, int rc) {
    return {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

// One connection with the statements prepared on it. The statements are declared after the
// handle, so they are finalized before it closes.
struct Connection {
    sqlite::Db db;
    sqlite::Statement upsert, erase, eraseAll;
    sqlite::Statement appendEvent, readEvents, eraseEvents;
};

// A file URI of a path ("file:/a%20b/settings.db?mode=ro").
std::string FileUri(const fs::path& file, std::string_view query) {
    std::string out = "file:";
    std::error_code ec;
    fs::path full = fs::absolute(file, ec);
    if (ec) full = file;
    for (unsigned char ch : full.string()) {
        if (ch == '%' || ch == '?' || ch == '#' || ch <= ' ' || ch >= 0x7f) {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        } else {
            out += static_cast<char>(ch);
        }
    }
    out += '?';
    out += query;
    return out;
}

Status OpenRaw(const std::string& name, Connection& c) {
    Status st;
    c.db = sqlite::OpenDb(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                          st.rc, st.message);
    return st;
}

// Checks the file, creates the tables and prepares the statements.
Status Setup(Connection& c, bool onDisk) {
    sqlite3* db = c.db.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite opens a file it may not write read-only without a word; every save would fail.
    if (onDisk && sqlite3_db_readonly(db, "main") == 1)
        return {SQLITE_READONLY, "the file is read-only"};
    if (onDisk) {
        // In WAL mode with synchronous=NORMAL a commit is one append to the log, no fsync: it
        // survives the game crashing, and only a power cut can take the latest commits, which
        // is what Flush() is for.
        if (int rc = sqlite::Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL"))
            return ErrorOf(db, rc);
    }
    {
        int rc = SQLITE_OK;
        sqlite::Statement check = sqlite::Statement::Prepare(db, "PRAGMA quick_check(1)", rc);
        if (!check) return ErrorOf(db, rc);
        sqlite::ResetOnExit reset(check);
        rc = check.Step();
        if (rc == SQLITE_ROW) {
            std::string verdict = check.ColumnText(0);
            if (verdict != "ok") return {SQLITE_CORRUPT, verdict};
        } else if (rc != SQLITE_DONE) {
            return ErrorOf(db, rc);
        }
    }
    if (int rc = sqlite::Exec(db, kSchema)) return ErrorOf(db, rc);

    const std::pair<sqlite::Statement*, const char*> statements[] = {
        {&c.upsert,
         "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&c.erase, "DELETE FROM kv WHERE key = ?1"},
        {&c.eraseAll, "DELETE FROM kv"},
        {&c.appendEvent, "INSERT INTO outbox(time, kind, payload) VALUES(?1, ?2, ?3)"},
        {&c.readEvents,
         "SELECT id, time, kind, payload FROM outbox WHERE id > ?1 ORDER BY id LIMIT ?2"},
        {&c.eraseEvents, "DELETE FROM outbox WHERE id <= ?1"},
    };
    for (const auto& [stmt, sql] : statements) {
        int rc = SQLITE_OK;
        *stmt = sqlite::Statement::Prepare(db, sql, rc);
        if (!*stmt) return ErrorOf(db, rc);
    }
    return {};
}

Status LoadCache(Connection& c, Cache& cache) {
    int rc = SQLITE_OK;
    sqlite::Statement rows =
        sqlite::Statement::Prepare(c.db.get(), "SELECT key, type, value FROM kv", rc);
    if (!rows) return ErrorOf(c.db.get(), rc);
    while ((rc = rows.Step()) == SQLITE_ROW) {
        std::string key = rows.ColumnText(0);
        switch (rows.ColumnInt(1)) {
            case kTypeInt: {
                const int64_t v = rows.ColumnInt(2);
                if (rows.ColumnType(2) == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
                    v <= std::numeric_limits<int>::max()) {
                    cache.emplace(std::move(key), static_cast<int>(v));
                    break;
                }
                // Not a whole number this game wrote (beyond 32 bits, a fraction, text): kept
                // as its text, for the key's reader to refuse and keep aside, never clamped.
                cache.emplace(std::move(key), rows.ColumnText(2));
                break;
            }
            case kTypeFloat:
                // SQLite keeps NaN as NULL.
                cache.emplace(std::move(key), rows.ColumnType(2) == SQLITE_NULL
                                                  ? std::numeric_limits<float>::quiet_NaN()
                                                  : static_cast<float>(rows.ColumnDouble(2)));
                break;
            case kTypeString:
                cache.emplace(std::move(key), rows.ColumnText(2));
                break;
            default:
                break;  // a type from a newer build of the game: leave it be
        }
    }
    return rc == SQLITE_DONE ? Status{} : ErrorOf(c.db.get(), rc);
}

// Reads a store that cannot be written (a read-only file, folder or mount, a full disk): its
// values, checked like any other file's, without writing anything.
Status ReadOnlyLoad(const fs::path& file, Cache& out) {
    Status last;
    // "mode=ro" sees the write-ahead log too; "immutable" opens where not even the log's index
    // can be made (a read-only folder).
    for (const char* query : {"mode=ro", "immutable=1"}) {
        Connection c;
        Status st;
        c.db = sqlite::OpenDb(FileUri(file, query),
                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, st.rc,
                              st.message);
        if (st.ok()) {
            sqlite3* db = c.db.get();
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
            int rc = SQLITE_OK;
            sqlite::Statement check = sqlite::Statement::Prepare(db, "PRAGMA quick_check(1)", rc);
            if (!check) {
                st = ErrorOf(db, rc);
            } else {
                rc = check.Step();
                if (rc == SQLITE_ROW && check.ColumnText(0) != "ok")
                    st = {SQLITE_CORRUPT, check.ColumnText(0)};
                else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                    st = ErrorOf(db, rc);
            }
            Cache loaded;
            if (st.ok()) st = LoadCache(c, loaded);
            if (st.ok()) {
                out = std::move(loaded);
                return st;
            }
        }
        last = st;
        // A file that reads but fails its check is damaged, whatever the second way would say.
        if ((st.rc & 0xff) == SQLITE_CORRUPT || (st.rc & 0xff) == SQLITE_NOTADB) break;
    }
    return last;
}

// Renames a bad database (and its journal files) to the first free "<file>.corrupt-<n>".
std::optional<fs::path> MoveAside(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(file, aside, ec);
        if (ec) return std::nullopt;
        for (const char* suffix : {"-wal", "-journal"}) {
            fs::path side = file, sideAside = aside;
            side += suffix;
            sideAside += suffix;
            if (fs::exists(side, ec)) fs::rename(side, sideAside, ec);
        }
        fs::path shm = file;
        shm += "-shm";
        fs::remove(shm, ec);
        return aside;
    }
    return std::nullopt;
}

// A new file's directory entry is only durable once its folder is synced.
bool SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

struct BackupFinisher {
    void operator()(sqlite3_backup* b) const noexcept { sqlite3_backup_finish(b); }
};

// Copies the log into the database on a thread of its own, through a connection of its own,
// so that the syncs a checkpoint needs never hold up the game. A passive checkpoint takes no
// lock the game's connection waits for; what it cannot copy yet is copied the next time.
class Checkpointer {
  public:
    explicit Checkpointer(std::string file) : file_(std::move(file)) {
        thread_ = std::thread([this] { Run(); });
    }
    ~Checkpointer() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    void Request(bool urgent) {
        {
            std::lock_guard lock(m_);
            if (wanted_ && (urgent_ || !urgent)) return;
            wanted_ = true;
            urgent_ = urgent_ || urgent;
        }
        cv_.notify_all();
    }
    int done() const { return done_.load(std::memory_order_relaxed); }
    // Held by a checkpoint of the game's own (Flush), so the two never meet: a truncating
    // checkpoint would give up on finding this one running.
    std::unique_lock<std::mutex> Hold() { return std::unique_lock(busy_); }

  private:
    void Run() {
        using Clock = std::chrono::steady_clock;
        sqlite::Db db;
        Clock::time_point last = Clock::now() - kRoutineCheckpointGap;
        std::unique_lock lock(m_);
        for (;;) {
            cv_.wait(lock, [&] { return stop_ || wanted_; });
            if (stop_) return;
            const Clock::time_point due =
                last + (urgent_ ? kUrgentCheckpointGap : kRoutineCheckpointGap);
            if (Clock::now() < due) {
                const bool wasUrgent = urgent_;
                cv_.wait_until(lock, due, [&] { return stop_ || urgent_ != wasUrgent; });
                continue;
            }
            wanted_ = urgent_ = false;
            lock.unlock();
            if (!db) {
                int rc = SQLITE_OK;
                std::string message;
                db =
                    sqlite::OpenDb(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, rc, message);
            }
            {
                std::lock_guard running(busy_);
                if (db && sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                    nullptr, nullptr) == SQLITE_OK)
                    done_.fetch_add(1, std::memory_order_relaxed);
            }
            last = Clock::now();
            lock.lock();
        }
    }

    const std::string file_;
    std::mutex m_;
    std::mutex busy_;  // held while a checkpoint runs
    std::condition_variable cv_;
    bool stop_ = false, wanted_ = false, urgent_ = false;
    std::atomic<int> done_{0};
    std::thread thread_;  // last: it starts once everything above is in place
};

}  // namespace

struct SettingsStore::Impl {
    fs::path file;  // empty when the store lives in memory
    LogFn log;
    std::unique_ptr<Connection> conn;  // null only if not even memory could be had
    Cache cache;
    bool syncDirOnFlush = false;
    bool reportedReadError = false;
    bool canSave = true;  // false once a file was asked for and the store fell back to memory
    bool wantBackground = true;
    std::unique_ptr<Checkpointer> checkpointer;  // on disk with threads only
    int batchDepth = 0;
    bool failing = false;  // the last attempt to write failed (logged once)
    std::set<std::string, std::less<>> urgentKeys;

    // What the database has not taken yet because a write failed. The cache already has it;
    // every later write and Flush() try again, in one transaction.
    struct UnsavedEvent {
        double time;
        std::string kind, payload;
    };
    std::set<std::string, std::less<>> unsavedKeys;  // write the cache's state of these keys
    bool unsavedClear = false;                       // DeleteAll before them
    int64_t unsavedEventsUpTo = 0;                   // DeleteOutboxUpTo
    std::vector<UnsavedEvent> unsavedEvents;

    ~Impl() {
        // The thread's connection goes first, so closing the game's (the last one) checkpoints
        // and removes the log.
        checkpointer.reset();
        if (conn && HasUnsaved()) SaveUnsaved();
    }

    // On disk: commits append to the log without a sync; the checkpoints that sync run on the
    // background thread when there is one, else inline as the log grows.
    Status StartCheckpoints() {
        const bool background = wantBackground && kThreadsAvailable;
        if (int rc = sqlite::Exec(conn->db.get(), background ? "PRAGMA wal_autocheckpoint=0"
                                                             : "PRAGMA wal_autocheckpoint=1000"))
            return ErrorOf(conn->db.get(), rc);
        if (background && !checkpointer)
            checkpointer = std::make_unique<Checkpointer>(file.string());
        return {};
    }

    void AskCheckpoint(bool urgent) {
        if (checkpointer) checkpointer->Request(urgent);
    }

    // One line per event, whatever SQLite's message (an integrity report spans several).
    void Log(std::string line) const {
        if (!log) return;
        std::replace_if(
            line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        log(line);
    }

    // --- opening -----------------------------------------------------------------------

    void OpenFile(const fs::path& path) {
        file = path;
        std::error_code ec;
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
        bool existed = fs::exists(file, ec);
        Status st = TryOpen();
        if (st.ok()) {
            syncDirOnFlush = !existed;
            StartCheckpoints();
            return;
        }
        const std::string name = file.string();
        // A store that cannot be written is not a damaged one: play from what it holds.
        if (fs::exists(file, ec)) {
            Cache held;
            if (ReadOnlyLoad(file, held).ok()) {
                Log("settings: " + name + " cannot be written (" + st.message +
                    "); playing from what it holds, changes will not be saved this session");
                OpenMemory();
                cache = std::move(held);
                return;
            }
        }
        if (!IsTransient(st.rc) && fs::exists(fs::symlink_status(file, ec))) {
            if (std::optional<fs::path> aside = MoveAside(file)) {
                Status again = TryOpen();
                if (again.ok()) {
                    syncDirOnFlush = true;
                    StartCheckpoints();
                    Log("settings: " + name + " could not be read (" + st.message +
                        "); moved it to " + aside->string() + " and started fresh settings");
                    return;
                }
                Log("settings: " + name + " could not be read (" + st.message + "); moved it to " +
                    aside->string() + " but could not start a new file (" + again.message +
                    "); settings will not be saved this session");
                OpenMemory();
                return;
            }
        }
        Log("settings: could not open " + name + " (" + st.message +
            "); settings will not be saved this session");
        OpenMemory();
    }

    Status TryOpen() {
        auto c = std::make_unique<Connection>();
        Cache loaded;
        Status st = OpenRaw(file.string(), *c);
        if (st.ok()) st = Setup(*c, true);
        if (st.ok()) st = LoadCache(*c, loaded);
        if (!st.ok()) return st;
        conn = std::move(c);
        cache = std::move(loaded);
        return st;
    }

    void OpenMemory() {
        if (!file.empty()) canSave = false;
        file.clear();
        auto c = std::make_unique<Connection>();
        Status st = OpenRaw(kMemoryName, *c);
        if (st.ok()) st = Setup(*c, false);
        if (st.ok()) {
            conn = std::move(c);
        } else {
            Log("settings: could not open an in-memory database (" + st.message + ")");
        }
    }

    // --- writing -----------------------------------------------------------------------

    bool HasUnsaved() const {
        return !unsavedKeys.empty() || unsavedClear || unsavedEventsUpTo > 0 ||
               !unsavedEvents.empty();
    }

    // Runs one change. If it fails it is kept as unsaved (one log line when the trouble
    // starts); while anything is unsaved, changes queue up behind it so their order holds.
    // Inside a batch a change only joins the unsaved ones, committed at the batch's end (or
    // with the next urgent change).
    template <class Direct, class Keep>
    void Write(Direct direct, Keep keep, bool urgent = false) {
        if (!conn) return;
        if (batchDepth > 0 && !urgent) {
            keep();
            return;
        }
        if (!HasUnsaved()) {
            int rc = direct();
            if (rc == SQLITE_OK) {
                AskCheckpoint(urgent);
                return;
            }
            keep();
            Failed(rc);
            return;
        }
        keep();
        if (SaveUnsaved()) AskCheckpoint(urgent);
    }

    void Failed(int rc) {
        if (failing) return;
        failing = true;
        Log("settings: could not save to " + (file.empty() ? kMemoryName : file.string()) + " (" +
            sqlite3_errstr(rc) + "); keeping changes in memory and trying again");
    }

    // Writes the cache's state of one key.
    int WriteKey(std::string_view key) {
        auto it = cache.find(key);
        if (it == cache.end()) {
            sqlite::Statement& s = conn->erase;
            int rc = s.BindText(1, key);
            return rc == SQLITE_OK ? s.Run() : (s.Reset(), rc);
        }
        sqlite::Statement& s = conn->upsert;
        int rc = s.BindText(1, key);
        if (rc == SQLITE_OK) {
            rc = std::visit(
                [&s](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) {
                        int r = s.BindInt(2, kTypeInt);
                        return r == SQLITE_OK ? s.BindInt(3, v) : r;
                    } else if constexpr (std::is_same_v<T, float>) {
                        int r = s.BindInt(2, kTypeFloat);
                        return r == SQLITE_OK ? s.BindDouble(3, v) : r;
                    } else {
                        int r = s.BindInt(2, kTypeString);
                        return r == SQLITE_OK ? s.BindText(3, v) : r;
                    }
                },
                it->second);
        }
        return rc == SQLITE_OK ? s.Run() : (s.Reset(), rc);
    }

    int InsertEvent(double time, std::string_view kind, std::string_view payload) {
        sqlite::Statement& s = conn->appendEvent;
        int rc = s.BindDouble(1, time);
        if (rc == SQLITE_OK) rc = s.BindText(2, kind);
        if (rc == SQLITE_OK) rc = s.BindText(3, payload);
        return rc == SQLITE_OK ? s.Run() : (s.Reset(), rc);
    }

    int EraseEvents(int64_t upTo) {
        sqlite::Statement& s = conn->eraseEvents;
        s.BindInt(1, upTo);
        return s.Run();
    }

    bool SaveUnsaved() {
        sqlite3* db = conn->db.get();
        int rc = sqlite::Exec(db, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK && unsavedEventsUpTo > 0) rc = EraseEvents(unsavedEventsUpTo);
        if (rc == SQLITE_OK && unsavedClear) rc = conn->eraseAll.Run();
        for (auto it = unsavedKeys.begin(); rc == SQLITE_OK && it != unsavedKeys.end(); ++it)
            rc = WriteKey(*it);
        for (auto it = unsavedEvents.begin(); rc == SQLITE_OK && it != unsavedEvents.end(); ++it)
            rc = InsertEvent(it->time, it->kind, it->payload);
        if (rc == SQLITE_OK) rc = sqlite::Exec(db, "COMMIT");
        if (rc != SQLITE_OK) {
            if (!sqlite3_get_autocommit(db)) sqlite::Exec(db, "ROLLBACK");
            Failed(rc);
            return false;
        }
        unsavedKeys.clear();
        unsavedClear = false;
        unsavedEventsUpTo = 0;
        unsavedEvents.clear();
        if (failing)
            Log("settings: saving to " + (file.empty() ? kMemoryName : file.string()) +
                " works again; all changes are stored");
        failing = false;
        return true;
    }

    // Commits what waits; false while writing fails.
    bool CommitPending(bool urgent) {
        if (!conn || !HasUnsaved()) return true;
        if (!SaveUnsaved()) return false;
        AskCheckpoint(urgent);
        return true;
    }

    void Set(std::string_view key, Value v) {
        auto it = cache.find(key);
        if (it != cache.end()) {
            if (SameValue(it->second, v)) return;
            it->second = std::move(v);
        } else {
            it = cache.emplace(std::string(key), std::move(v)).first;
        }
        const std::string& k = it->first;
        Write([&] { return WriteKey(k); }, [&] { unsavedKeys.insert(k); }, urgentKeys.contains(k));
    }

    // --- keeping the file ----------------------------------------------------------------

    // The file was deleted under us (the old connection still writes to the unlinked file):
    // copy everything into a new file at the same place and carry on there.
    void Recreate() {
        const std::string name = file.string();
        std::error_code ec;
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
        Connection fresh;
        Status st = OpenRaw(name, fresh);
        if (st.ok()) {
            std::unique_ptr<sqlite3_backup, BackupFinisher> backup(
                sqlite3_backup_init(fresh.db.get(), "main", conn->db.get(), "main"));
            if (!backup) {
                st = ErrorOf(fresh.db.get(), sqlite3_errcode(fresh.db.get()));
            } else {
                int rc = sqlite3_backup_step(backup.get(), -1);
                int finished = sqlite3_backup_finish(backup.release());
                if (rc != SQLITE_DONE)
                    st = {rc, sqlite3_errstr(rc)};
                else if (finished != SQLITE_OK)
                    st = ErrorOf(fresh.db.get(), finished);
            }
        }
        if (!st.ok()) {
            // Leave no half-made file behind, so the next Flush() tries again.
            fresh.db.reset();
            fs::remove(file, ec);
            Log("settings: " + name + " was deleted and could not be written again (" + st.message +
                ")");
            return;
        }
        // Close the old connections (the checkpoint thread's too) before the new one makes its
        // own -wal and -shm files: the last to close removes those names.
        checkpointer.reset();
        conn.reset();
        st = Setup(fresh, true);
        if (!st.ok()) {
            Log("settings: " + name + " was deleted and could not be written again (" + st.message +
                "); settings will not be saved this session");
            file.clear();
            return;
        }
        conn = std::make_unique<Connection>(std::move(fresh));
        syncDirOnFlush = true;
        StartCheckpoints();
        Log("settings: " + name + " was deleted while the game ran; wrote it again");
    }

    void Flush() {
        if (!conn || file.empty()) return;
        std::error_code ec;
        if (!fs::exists(file, ec) && !ec) Recreate();
        if (!conn || file.empty()) return;
        if (HasUnsaved()) SaveUnsaved();
        // With synchronous=NORMAL a checkpoint syncs the log before copying it into the
        // database and syncs the database after: past this, committed data is on disk.
        int logFrames = 0, copiedFrames = 0;
        std::unique_lock<std::mutex> alone;
        if (checkpointer) alone = checkpointer->Hold();
        int rc = sqlite3_wal_checkpoint_v2(conn->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                           &logFrames, &copiedFrames);
        if (rc != SQLITE_OK) {
            Log("settings: could not flush " + file.string() + " to disk (" + sqlite3_errstr(rc) +
                ")");
            return;
        }
        if (syncDirOnFlush && SyncDirectory(file.parent_path())) syncDirOnFlush = false;
    }
};

// --- SettingsStore -------------------------------------------------------------------------

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& file, LogFn log,
                                                   Options options) {
    auto impl = std::make_unique<Impl>();
    impl->log = std::move(log);
    impl->wantBackground = options.backgroundCheckpoints;
    if (file.empty() || file == kMemoryName)
        impl->OpenMemory();
    else
        impl->OpenFile(file);
    return std::make_unique<SettingsStore>(Passkey{}, std::move(impl));
}

SettingsStore::SettingsStore(Passkey, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SettingsStore::~SettingsStore() = default;

bool SettingsStore::CanSave() const {
    return impl_->canSave;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return impl_->cache.contains(key);
}

SettingsStore::Type SettingsStore::TypeOf(std::string_view key) const {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return Type::None;
    switch (it->second.index()) {
        case 0:
            return Type::Int;
        case 1:
            return Type::Float;
        default:
            return Type::String;
    }
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    auto it = impl_->cache.find(key);
    const int* v = it == impl_->cache.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    auto it = impl_->cache.find(key);
    const float* v = it == impl_->cache.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    auto it = impl_->cache.find(key);
    const std::string* v =
        it == impl_->cache.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(impl_->cache.size());
    for (const auto& [key, value] : impl_->cache) keys.push_back(key);
    return keys;
}

void SettingsStore::SetInt(std::string_view key, int v) {
    impl_->Set(key, v);
}
void SettingsStore::SetFloat(std::string_view key, float v) {
    impl_->Set(key, v);
}
void SettingsStore::SetString(std::string_view key, std::string_view v) {
    impl_->Set(key, std::string(v));
}

void SettingsStore::DeleteKey(std::string_view key) {
    Impl& s = *impl_;
    auto it = s.cache.find(key);
    if (it == s.cache.end()) return;
    s.cache.erase(it);
    s.Write([&] { return s.WriteKey(key); }, [&] { s.unsavedKeys.emplace(key); },
            s.urgentKeys.contains(key));
}

void SettingsStore::DeleteAll() {
    Impl& s = *impl_;
    s.cache.clear();
    s.unsavedKeys.clear();
    s.Write([&] { return s.conn->eraseAll.Run(); }, [&] { s.unsavedClear = true; });
}

void SettingsStore::Flush() {
    impl_->Flush();
}

void SettingsStore::BeginBatch() {
    ++impl_->batchDepth;
}

void SettingsStore::EndBatch() {
    Impl& s = *impl_;
    if (s.batchDepth == 0 || --s.batchDepth > 0) return;
    s.CommitPending(false);
}

void SettingsStore::MarkUrgent(std::string_view key) {
    if (!impl_->urgentKeys.contains(key)) impl_->urgentKeys.emplace(key);
}

bool SettingsStore::IsUrgent(std::string_view key) const {
    return impl_->urgentKeys.contains(key);
}

void SettingsStore::Commit() {
    impl_->CommitPending(false);
}

int SettingsStore::BackgroundCheckpoints() const {
    return impl_->checkpointer ? impl_->checkpointer->done() : 0;
}

void SettingsStore::AppendOutbox(double unixTime, std::string_view kind, std::string_view payload) {
    Impl& s = *impl_;
    s.Write([&] { return s.InsertEvent(unixTime, kind, payload); },
            [&] {
                if (s.unsavedEvents.size() < kMaxUnsavedEvents)
                    s.unsavedEvents.push_back({unixTime, std::string(kind), std::string(payload)});
            });
}

std::vector<SettingsStore::OutboxRow> SettingsStore::ReadOutbox(int64_t afterId,
                                                                size_t limit) const {
    Impl& s = *impl_;
    std::vector<OutboxRow> rows;
    if (!s.conn || limit == 0) return rows;
    // Events gathered by the running batch go in first, so the uploader sees them.
    if (s.batchDepth > 0 && !s.unsavedEvents.empty() && !s.failing) s.CommitPending(false);
    sqlite::Statement& q = s.conn->readEvents;
    sqlite::ResetOnExit reset(q);
    // Rows whose deletion has not reached the disk yet are gone as far as the uploader knows.
    q.BindInt(1, std::max(afterId, s.unsavedEventsUpTo));
    q.BindInt(2, limit > static_cast<size_t>(std::numeric_limits<int64_t>::max())
                     ? -1
                     : static_cast<int64_t>(limit));
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW)
        rows.push_back({q.ColumnInt(0), q.ColumnDouble(1), q.ColumnText(2), q.ColumnText(3)});
    if (rc != SQLITE_DONE && !s.reportedReadError) {
        s.reportedReadError = true;
        s.Log(std::string("settings: could not read the analytics outbox (") + sqlite3_errstr(rc) +
              ")");
    }
    return rows;
}

void SettingsStore::DeleteOutboxUpTo(int64_t id) {
    Impl& s = *impl_;
    if (id <= 0) return;
    s.Write([&] { return s.EraseEvents(id); },
            [&] { s.unsavedEventsUpTo = std::max(s.unsavedEventsUpTo, id); });
}

}  // namespace engine
