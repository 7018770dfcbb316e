/*
 * Drives the settings store against real SQLite files: typed key/value settings plus an outbox of
 * events with growing ids. The usual path is to write through one store, close it or let a forked
 * child die with it open, then open another that can only answer from disk. Damaged bytes, missing
 * permissions, a held lock and a deleted folder are produced with file and process calls or a
 * second SQLite connection. The fixture gathers the store's messages in a shared log, and tests
 * count its lines to tell a quiet success from a reported failure. Stores have to be closed before
 * their file is damaged or compared.
 */
#include "platform/settings/SettingsStore.h"
#include "platform/settings/Sqlite.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

// Reads raw bytes up to the end-of-stream iterator made by the empty braces. A file that cannot be
// opened gives an empty string, so a missing file shows up as a mismatch with non-empty expected
// bytes.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Overwrites bytes in place. Opening for both reading and writing keeps the existing content,
// where writing alone would truncate it; it also means the file must already exist.
void WriteAt(const fs::path& p, std::streamoff offset, const std::string& bytes) {
    std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Repeatable noise: the start value is fixed, so equal lengths give equal bytes and a shorter
// result is a prefix of a longer one. The multiplication wraps modulo 2^32, which is well defined
// for unsigned values. The first round leaves x at 87628868, whose top byte is 5, so every
// non-empty result starts with byte 5.
std::string Garbage(size_t n) {
    std::string s(n, '\0');
    uint32_t x = 12345;
    for (char& c : s) {
        x = x * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after very short
        // cycles.
        c = static_cast<char>(x >> 24);
    }
    return s;
}

// Gives a test its own folder, file path and message log. The stores it opens hold a callback into
// the fixture, so they must not outlive it.
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id plus test name keeps test processes running side by side out of each other's
        // folders.
        dir_ = fs::temp_directory_path() /
               ("sm_settings_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        // Neither folder in this path exists yet, so the first Open must create them as well as
        // the file.
        file_ = dir_ / "profile" / "settings.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::unique_ptr<SettingsStore> Open() { return Open(file_); }
    // Closes the store first, so the next one starts from what is on disk.
    void Reopen(std::unique_ptr<SettingsStore>& s) {
        s.reset();
        s = Open();
    }
    std::unique_ptr<SettingsStore> Open(const fs::path& file) {
        return SettingsStore::Open(file, [this](const std::string& line) { log_.push_back(line); });
    }

    fs::path dir_, file_;
    std::vector<std::string> log_;
};

using Value = std::variant<int, float, std::string>;

// Checks that the store holds exactly these keys, each with its type and (bitwise) value.
void ExpectHolds(const SettingsStore& s, const std::vector<std::pair<std::string, Value>>& want) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : want) keys.push_back(key);
    // Keys() is expected in sorted order, while callers list their pairs in any order. Because the
    // whole lists are compared, an extra key in the store fails as surely as a missing one.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(s.Keys(), keys);
    for (const auto& [key, value] : want) {
        SCOPED_TRACE("key " + key);
        // A failed ASSERT leaves only this helper: the remaining keys go unchecked, but the
        // calling test carries on.
        ASSERT_TRUE(s.HasKey(key));
        if (const int* i = std::get_if<int>(&value)) {
            EXPECT_EQ(s.TypeOf(key), SettingsStore::Type::Int);
            // The default 77 is a value no caller expects, so a read that fell back to it cannot
            // pass for a stored one.
            EXPECT_EQ(s.GetInt(key, 77), *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            EXPECT_EQ(s.TypeOf(key), SettingsStore::Type::Float);
            float got = s.GetFloat(key, 77.f);
            // NaN never compares equal and its payload bits may vary, so only being NaN is
            // required.
            if (std::isnan(*f)) {
                EXPECT_TRUE(std::isnan(got));
            } else {
                // Comparing bits tells -0.f from 0.f, which == would call equal: 0x80000000
                // against 0.
                EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(*f));
            }
        } else {
            EXPECT_EQ(s.TypeOf(key), SettingsStore::Type::String);
            // The non-empty default separates a stored empty string from a missing key.
            EXPECT_EQ(s.GetString(key, "default"), std::get<std::string>(value));
        }
    }
}

// The alternative held by the variant picks the setter, and with it the type the store records for
// the key.
void SetAll(SettingsStore& s, const std::vector<std::pair<std::string, Value>>& values) {
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            s.SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            s.SetFloat(key, *f);
        else
            s.SetString(key, std::get<std::string>(value));
    }
}

}  // namespace

TEST_F(SettingsStoreTest, EveryTypeRoundTripsThroughReopen) {
    // The floats are ones a careless format loses: a third has no short decimal form, the smallest
    // denormal can flush to zero, and SQLite turns a NaN bound as a double into NULL.
    const std::vector<std::pair<std::string, Value>> values = {
        {"int.zero", 0},
        {"int.min", std::numeric_limits<int>::min()},
        {"int.max", std::numeric_limits<int>::max()},
        {"float.half", 0.5f},
        {"float.third", 1.f / 3.f},
        {"float.negzero", -0.f},
        {"float.inf", -std::numeric_limits<float>::infinity()},
        {"float.tiny", std::numeric_limits<float>::denorm_min()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"str.empty", std::string()},
        {"str.text", std::string("Hello, shopper")},
        {"str.lines", std::string("line one\nline two\ttabbed")},
    };
    {
        auto s = Open();
        SetAll(*s, values);
        // Checked once in the store that did the writing and once after reopening, so a failure
        // tells a wrong read from a wrong save.
        ExpectHolds(*s, values);
    }
    auto s = Open();
    ExpectHolds(*s, values);
    EXPECT_TRUE(log_.empty());
}

TEST_F(SettingsStoreTest, ReadingUnderAnotherTypeGivesTheDefault) {
    {
        auto s = Open();
        s->SetInt("i", 5);
        s->SetFloat("f", 2.5f);
        s->SetString("s", "7");
        s->SetString("changed", "text");
        s->SetInt("changed", 3);  // a new type replaces the old one
    }
    auto s = Open();
    EXPECT_EQ(s->GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(s->GetString("i", "def"), "def");
    EXPECT_EQ(s->GetInt("f", -1), -1);
    EXPECT_EQ(s->GetString("f", "def"), "def");
    // The text "7" would parse as a number, yet the read gives the default: types must match
    // exactly and nothing is converted.
    EXPECT_EQ(s->GetInt("s", -1), -1);
    EXPECT_EQ(s->GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(s->GetInt("missing", 42), 42);
    EXPECT_EQ(s->TypeOf("missing"), SettingsStore::Type::None);
    EXPECT_EQ(s->TypeOf("changed"), SettingsStore::Type::Int);
    EXPECT_EQ(s->GetInt("changed"), 3);
    EXPECT_EQ(s->GetString("changed", "def"), "def");
}

// An int row another program wrote that is no 32-bit whole number is never clamped into one:
// it loads as its text, for the key's reader to refuse and keep aside.
TEST_F(SettingsStoreTest, AnIntRowThatIsNotA32BitWholeNumberLoadsAsItsText) {
    struct Row {
        const char* key;
        const char* sql;  // the value as written into an int row
        // The alternative held here is also the expected type, so a string means the row must load
        // as String, not Int.
        Value loaded;
    } rows[] = {
        {"beyond", "5000000000", std::string("5000000000")},
        {"below", "-2147483649", std::string("-2147483649")},
        {"fraction", "2.5", std::string("2.5")},
        {"words", "'lots'", std::string("lots")},
        {"max", "2147483647", std::numeric_limits<int>::max()},
        {"min", "-2147483648", std::numeric_limits<int>::min()},
    };
    // The temporary store is closed at once, leaving a valid file for the raw connection below to
    // write to.
    Open().reset();  // the file and its tables
    {
        int rc = 0;
        std::string message;
        auto db = engine::sqlite::OpenDb(file_.string(), SQLITE_OPEN_READWRITE, rc, message);
        ASSERT_EQ(rc, SQLITE_OK) << message;
        for (const Row& r : rows) {
            // Plain concatenation works because the keys are fixed words without quotes. The value
            // goes in as an SQL literal, so 5000000000 is stored as a 64-bit integer and 'lots' as
            // text, both in a row marked 1 for int.
            const std::string sql =
                std::string("INSERT INTO kv VALUES('") + r.key + "', 1, " + r.sql + ")";
            ASSERT_EQ(engine::sqlite::Exec(db.get(), sql.c_str()), SQLITE_OK) << sql;
        }
    }
    std::vector<std::pair<std::string, Value>> want;
    for (const Row& r : rows) want.emplace_back(r.key, r.loaded);
    // The raw connection has closed by now. The unnamed store lives until the end of this
    // statement, long enough for the checks.
    ExpectHolds(*Open(), want);
}

TEST_F(SettingsStoreTest, DeletesPersistAndDeleteAllKeepsTheOutbox) {
    {
        auto s = Open();
        s->SetInt("a", 1);
        s->SetInt("b", 2);
        s->SetInt("c", 3);
        s->DeleteKey("b");
        // Deleting a key that was never set must be harmless.
        s->DeleteKey("never-set");
        EXPECT_FALSE(s->HasKey("b"));
        EXPECT_EQ(s->GetInt("b", -1), -1);
    }
    {
        auto s = Open();
        EXPECT_EQ(s->Keys(), (std::vector<std::string>{"a", "c"}));
        s->AppendOutbox(1.0, "session_start", "{}");
        s->DeleteAll();
        EXPECT_TRUE(s->Keys().empty());
        // Set after DeleteAll and expected to survive, which shows the deletion covers only what
        // existed when it was called.
        s->SetInt("after", 9);
    }
    auto s = Open();
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"after"}));
    EXPECT_EQ(s->ReadOutbox().size(), 1u);
}

TEST_F(SettingsStoreTest, AwkwardKeysAndValuesRoundTrip) {
    // Grows past 1 MiB (1u << 20 bytes) with quotes, comment marks, newlines and multi-byte
    // characters, so both length and escaping are tried in one value.
    std::string big;
    while (big.size() < (1u << 20))
        big += "It's a \"big\" value; DROP TABLE kv; -- ünïcödé 🛒\n";
    const std::vector<std::pair<std::string, Value>> values = {
        {"it's", std::string("o'clock")},
        {"\"quoted\"", std::string("\"\"")},
        {"'; DROP TABLE kv; --", std::string("'); DELETE FROM kv; --")},
        {"%_*?[]\\", std::string("\\0 \\n")},
        {"ключ", std::string("значение")},
        {"🛒 cart", std::string("日本語のテキスト")},
        {"", std::string("the empty key")},
        {std::string(5000, 'k'), 1},
        {"big", big},
    };
    {
        auto s = Open();
        SetAll(*s, values);
    }
    auto s = Open();
    ExpectHolds(*s, values);
}

TEST_F(SettingsStoreTest, OutboxKeepsOrderAndIdsOnlyGrow) {
    // The payloads include SQL text and an empty string; the empty one must still count as an
    // event, as the size check below requires.
    const std::vector<std::string> payloads = {"{\"n\":1}", "'); DROP TABLE outbox; --", "ü 🛒",
                                               std::string(), "{\"n\":5}"};
    {
        auto s = Open();
        for (size_t i = 0; i < payloads.size(); ++i)
            s->AppendOutbox(1000.0 + static_cast<double>(i) + 0.25, "kind" + std::to_string(i),
                            payloads[i]);
    }
    auto s = Open();
    auto all = s->ReadOutbox();
    ASSERT_EQ(all.size(), payloads.size());
    for (size_t i = 0; i < all.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(all[i].id, all[i - 1].id);
        }
        // Quarters are exact in binary, so times such as 1000.25 can be compared with plain
        // equality.
        EXPECT_EQ(all[i].time, 1000.0 + static_cast<double>(i) + 0.25);
        EXPECT_EQ(all[i].kind, "kind" + std::to_string(i));
        EXPECT_EQ(all[i].payload, payloads[i]);
    }

    // Paging the way an uploader does: after the last id it has seen, a few at a time.
    auto page = s->ReadOutbox(all[1].id, 2);
    // The start id is exclusive: after index 1 with a limit of 2 come indexes 2 and 3, while index
    // 4 waits for the next page.
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].id, all[2].id);
    EXPECT_EQ(page[1].id, all[3].id);
    // A limit of 0 means no rows, not an unlimited read.
    EXPECT_TRUE(s->ReadOutbox(all[1].id, 0).empty());

    // Here the id is inclusive: index 2 goes too, leaving indexes 3 and 4. An uploader can
    // therefore pass the last id it sent.
    s->DeleteOutboxUpTo(all[2].id);
    Reopen(s);
    auto rest = s->ReadOutbox();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].id, all[3].id);
    EXPECT_EQ(rest[1].payload, payloads[4]);

    // Once everything is sent and deleted, new events must still get new ids.
    s->DeleteOutboxUpTo(all.back().id);
    // Reopening with an empty table is the hard case. An id derived from the largest remaining row
    // would start again from 1, and a reader paging after its last seen id would then miss the new
    // event.
    Reopen(s);
    EXPECT_TRUE(s->ReadOutbox().empty());
    s->AppendOutbox(2000.0, "late", "{}");
    auto late = s->ReadOutbox();
    ASSERT_EQ(late.size(), 1u);
    EXPECT_GT(late[0].id, all.back().id);
}

TEST_F(SettingsStoreTest, CorruptFileIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path&);
    };
    // The offsets of 4096 leave the first page intact in the two partial cases, so the file still
    // looks like a database when opened. The middle case subtracts 8192 from an unsigned size,
    // which needs a file of at least that length; the 400 values of 100 bytes written below ensure
    // it.
    const Case cases[] = {
        {"all garbage",
         [](const fs::path& f) { std::ofstream(f, std::ios::binary) << Garbage(20000); }},
        {"garbage pages in the middle",
         [](const fs::path& f) { WriteAt(f, 4096, Garbage(fs::file_size(f) - 8192)); }},
        // Only outbox rows live at the end: loading the settings alone would not notice.
        {"garbage last page",
         [](const fs::path& f) { WriteAt(f, fs::file_size(f) - 4096, Garbage(4096)); }},
        {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"header only", [](const fs::path& f) { fs::resize_file(f, 100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder makes the moved file's suffix -1 in every case.
        fs::remove_all(dir_);
        log_.clear();
        {
            auto s = Open();
            s->SetInt("volume", 3);
            for (int i = 0; i < 200; ++i) s->SetString("filler" + std::to_string(i), Garbage(100));
            for (int i = 0; i < 200; ++i) s->AppendOutbox(i, "event", Garbage(100));
        }
        c.damage(file_);
        // Read after the damage, so the file moved aside can be compared byte for byte: it must be
        // kept exactly as found.
        const std::string damaged = ReadFile(file_);

        auto s = Open();
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->HasKey("volume"));
        EXPECT_TRUE(s->Keys().empty());
        fs::path aside = file_;
        aside += ".corrupt-1";
        EXPECT_EQ(ReadFile(aside), damaged);
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_NE(log_[0].find("corrupt-1"), std::string::npos) << log_[0];
        EXPECT_EQ(log_[0].find('\n'), std::string::npos) << log_[0];

        // The fresh file is a working store.
        s->SetInt("volume", 4);
        Reopen(s);
        EXPECT_EQ(s->GetInt("volume"), 4);
        // Still the single line from the first open: the replacement file opens without complaint.
        EXPECT_EQ(log_.size(), 1u);
    }
}

TEST_F(SettingsStoreTest, WorksWithoutAUsableFile) {
    fs::create_directories(dir_);
    // A regular file where a folder is needed makes the path unusable even for root, whom
    // permission bits would not stop.
    std::ofstream(dir_ / "not-a-folder") << "x";
    struct Case {
        fs::path file;
        size_t logLines;
    };
    // SQLite takes ":memory:" as a request for a database without a file, so nothing is logged;
    // the impossible path costs one line. Both must then behave as working stores.
    const Case cases[] = {{":memory:", 0}, {dir_ / "not-a-folder" / "settings.db", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        log_.clear();
        auto s = Open(c.file);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(log_.size(), c.logLines);
        s->SetString("name", "Kim");
        s->AppendOutbox(1.0, "k", "p");
        s->Flush();
        EXPECT_EQ(s->GetString("name"), "Kim");
        EXPECT_EQ(s->ReadOutbox().size(), 1u);
    }
    // Guards against the special name being treated as a relative path and leaving a file in the
    // working directory.
    EXPECT_FALSE(fs::exists(":memory:"));
}

// A store that cannot be written is read and played from, never moved aside: a read-only file,
// a read-only folder, and no room to grow any file (a full disk). Each case opens the store in
// a child without root's rights (root writes through file modes) and with its limits.
TEST_F(SettingsStoreTest, StoreThatCannotBeWrittenIsPlayedFromAndKept) {
    struct Case {
        const char* name;
        fs::perms folder, file;
        bool noRoom;
    };
    const Case cases[] = {
        {"read-only file", fs::perms::all, fs::perms(0444), false},
        {"read-only folder", fs::perms(0555), fs::perms(0444), false},
        {"full disk", fs::perms::all, fs::perms::all, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        {
            auto s = Open();
            s->SetInt("coins", 250);
            s->SetString("GameData", "{\"ShowLevel\":3}");
            s->Flush();
        }
        const std::string before = ReadFile(file_);
        // The child may run as another user, who needs to be able to pass through this folder to
        // reach the store.
        fs::permissions(dir_, fs::perms::all);
        fs::permissions(file_, c.file);
        fs::permissions(file_.parent_path(), c.folder);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group is dropped first, since after setuid the process would no longer have the
            // right to change it. Exit code 3 tells a failed drop from a failed check, which gives
            // 1.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            // With a size limit of 0 a write that would grow a file raises SIGXFSZ, which kills
            // the process by default. Ignoring the signal turns it into an ordinary write error
            // that the store can handle.
            if (c.noRoom) {
                ::signal(SIGXFSZ, SIG_IGN);
                rlimit none{0, 0};
                ::setrlimit(RLIMIT_FSIZE, &none);
            }
            auto s = Open();
            // Test macros in the child would record failures only in its own copy of the memory,
            // so the result is gathered in a bool and handed over as the exit code.
            bool ok = s->GetInt("coins") == 250 &&
                      s->GetString("GameData") == "{\"ShowLevel\":3}" && !s->CanSave() &&
                      log_.size() == 1 && log_[0].find("cannot be written") != std::string::npos;
            s->SetInt("coins", 300);  // played on in memory
            ok = ok && s->GetInt("coins") == 300;
            if (!ok) std::fprintf(stderr, "log: %s\n", log_.empty() ? "" : log_[0].c_str());
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Permissions are restored before the checks: without write access to the folder, an
        // ordinary user could not delete its contents for the next case or in TearDown.
        fs::permissions(file_.parent_path(), fs::perms::all);
        fs::permissions(file_, fs::perms::all);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(ReadFile(file_), before) << "the file is left as it was";
        EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
        // Once it can be written again, everything stored is there.
        auto again = Open();
        EXPECT_TRUE(again->CanSave());
        // 250, not 300: what the child changed in memory was never saved.
        EXPECT_EQ(again->GetInt("coins"), 250);
    }
}

// Covers the death of the process, not of the machine: each change must have reached the operating
// system by the time its call returns, since _exit runs no cleanup.
TEST_F(SettingsStoreTest, ChildThatDiesWithoutClosingLosesNothing) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = SettingsStore::Open(file_, nullptr);
        s->SetInt("coins", 250);
        s->SetFloat("volume", 0.75f);
        s->SetString("name", "Kim");
        s->SetInt("gone", 1);
        s->DeleteKey("gone");
        s->AppendOutbox(5.0, "purchase", "{\"sku\":7}");
        ::_exit(0);  // no destructors, no close
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Ensures the child got through all its writes; otherwise the checks below would blame the
    // store for a child that crashed early.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto s = Open();
    EXPECT_EQ(s->GetInt("coins"), 250);
    EXPECT_EQ(s->GetFloat("volume"), 0.75f);
    EXPECT_EQ(s->GetString("name"), "Kim");
    EXPECT_FALSE(s->HasKey("gone"));
    auto events = s->ReadOutbox();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].payload, "{\"sku\":7}");
    // Picking up after an unclean end is normal work and is not reported.
    EXPECT_TRUE(log_.empty());
}

TEST_F(SettingsStoreTest, FailedWritesAreKeptAndSavedOnceWritingWorks) {
    struct Case {
        const char* name;
        void (*catchUp)(SettingsStore&);
    };
    // Two ways to catch up. The first writes an unrelated key, so a single successful write must
    // carry all the earlier failed changes with it.
    const Case cases[] = {
        {"next write", [](SettingsStore& s) { s.SetInt("d", 4); }},
        {"flush", [](SettingsStore& s) { s.Flush(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        log_.clear();
        auto s = Open();
        s->SetInt("a", 1);
        s->SetInt("c", 3);
        s->AppendOutbox(1.0, "first", "");
        // Remembered before the lock is taken, so this row is known to be on disk when its
        // deletion fails.
        const int64_t firstId = s->ReadOutbox().at(0).id;
        {
            // Another connection holding the write lock makes every write of the store fail.
            int rc = 0;
            std::string message;
            engine::sqlite::Db other =
                engine::sqlite::OpenDb(file_.string(), SQLITE_OPEN_READWRITE, rc, message);
            ASSERT_TRUE(other) << message;
            ASSERT_EQ(engine::sqlite::Exec(other.get(), "BEGIN EXCLUSIVE"), SQLITE_OK);

            s->SetInt("a", 2);
            s->SetString("b", "x");
            s->DeleteKey("c");
            s->DeleteOutboxUpTo(firstId);
            s->AppendOutbox(2.0, "second", "p");
            // Five operations fail under the lock but only the first is reported, so a lasting
            // fault does not flood the log.
            EXPECT_EQ(log_.size(), 1u) << "one line when saving starts to fail";
            EXPECT_EQ(s->GetInt("a"), 2);
            EXPECT_EQ(s->GetString("b"), "x");
            EXPECT_FALSE(s->HasKey("c"));
            // The deletion hides the first event although its row is still on disk. The second
            // event is waiting to be saved and is not listed yet; it turns up after the catch-up
            // below.
            EXPECT_TRUE(s->ReadOutbox().empty()) << "a deleted event must not be sent again";

            // The lock must be gone before catchUp, or that write would fail as well.
            ASSERT_EQ(engine::sqlite::Exec(other.get(), "ROLLBACK"), SQLITE_OK);
        }
        c.catchUp(*s);

        // A second store on the file sees what reached the disk, while the first stays open.
        auto seen = Open();
        EXPECT_EQ(seen->GetInt("a"), 2);
        EXPECT_EQ(seen->GetString("b"), "x");
        EXPECT_FALSE(seen->HasKey("c"));
        auto events = seen->ReadOutbox();
        // Exactly one event: the pending deletion was carried out, and the pending append was
        // saved once, not repeated.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, "second");
    }
}

TEST_F(SettingsStoreTest, FileDeletedWhileRunningIsWrittenAgainOnFlush) {
    auto s = Open();
    s->SetInt("a", 1);
    s->AppendOutbox(1.0, "k", "p");
    // On POSIX the store's open handles outlive the deleted names, so later writes could appear to
    // succeed while reaching no file anyone can open again.
    fs::remove_all(dir_);
    s->SetInt("b", 2);
    s->Flush();
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_EQ(log_.size(), 1u);
    // Written after the recovery and before the reopen, to show that ordinary saves now go to the
    // new file.
    s->SetInt("c", 3);
    Reopen(s);
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"a", "b", "c"}));
    // The event was added before the folder vanished, so the flush has to bring back the outbox as
    // well as the settings.
    EXPECT_EQ(s->ReadOutbox().size(), 1u);
}

namespace {

// What a second connection finds on disk now (the first store stays open).
std::unique_ptr<SettingsStore> Peek(const fs::path& file) {
    // Options{false} opens without the background thread, so peeking starts no checkpoints of its
    // own. The null logger keeps its messages out of the test's log.
    return SettingsStore::Open(file, nullptr, SettingsStore::Options{false});
}

// Size of SQLite's write-ahead log, which sits beside the database: settings.db gives
// settings.db-wal. A missing log counts as 0, so a removed log and an emptied one look the same to
// callers.
uintmax_t WalSize(const fs::path& file) {
    fs::path wal = file;
    wal += "-wal";
    std::error_code ec;
    const uintmax_t n = fs::file_size(wal, ec);
    return ec ? 0 : n;
}

}  // namespace

TEST_F(SettingsStoreTest, ABatchCommitsAtItsEndAndAnUrgentKeyAtOnce) {
    auto s = Open();
    s->MarkUrgent("coins");
    s->BeginBatch();
    s->SetString("progress", "level 2");
    s->AppendOutbox(1.0, "k", "p");
    EXPECT_EQ(s->GetString("progress"), "level 2") << "reads see the batch at once";
    // The peeking store is a temporary that closes at the end of this statement, so it holds
    // nothing open during the writes that follow.
    EXPECT_FALSE(Peek(file_)->HasKey("progress")) << "not committed inside the batch";

    s->BeginBatch();  // nested: commits with the outer one
    s->SetInt("volume", 3);
    s->EndBatch();
    // The inner EndBatch only undoes one level of nesting; the outer batch still holds the change
    // back.
    EXPECT_FALSE(Peek(file_)->HasKey("volume"));

    // An urgent key commits at once, and what the batch gathered so far with it.
    s->SetInt("coins", 250);
    {
        auto seen = Peek(file_);
        EXPECT_EQ(seen->GetInt("coins"), 250);
        EXPECT_EQ(seen->GetString("progress"), "level 2");
        EXPECT_EQ(seen->GetInt("volume"), 3);
    }
    // The urgent commit did not end the batch: these changes gather again and wait for the
    // EndBatch below.
    s->SetString("progress", "level 3");
    s->DeleteKey("volume");
    s->EndBatch();
    auto seen = Peek(file_);
    EXPECT_EQ(seen->GetString("progress"), "level 3");
    EXPECT_FALSE(seen->HasKey("volume"));
    // The event went out with the urgent commit, and the final commit must not add it a second
    // time.
    EXPECT_EQ(seen->ReadOutbox().size(), 1u);
    EXPECT_TRUE(log_.empty());
}

TEST_F(SettingsStoreTest, AChildKilledInsideABatchKeepsEverythingUpToItsLastUrgentChange) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = SettingsStore::Open(file_, nullptr);
        s->SetInt("before", 1);  // outside a batch: committed at once
        s->MarkUrgent("coins");
        s->BeginBatch();
        s->SetInt("frame", 7);
        s->SetInt("coins", 250);  // commits "frame" with it
        s->SetInt("lost", 1);     // the batch never ends
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto s = Open();
    EXPECT_EQ(s->GetInt("before"), 1);
    EXPECT_EQ(s->GetInt("frame"), 7);
    EXPECT_EQ(s->GetInt("coins"), 250);
    // Checks the other side of the promise: a non-urgent change in an unfinished batch is given
    // up, while everything before the last urgent one stays.
    EXPECT_FALSE(s->HasKey("lost"));
}

TEST_F(SettingsStoreTest, CommitsAreCheckpointedOffTheCallersThreadAndFlushEmptiesTheLog) {
    auto s = Open();
    s->MarkUrgent("coins");
    s->SetInt("coins", 1);
    // The background thread may already have run by now, so this also relies on its checkpoint
    // leaving the log's length alone. Emptying the log is left to Flush.
    EXPECT_GT(WalSize(file_), 0u) << "a commit appends to the log";
    // The background thread checkpoints soon after an urgent commit (the first one at once).
    for (int i = 0; i < 500 && s->BackgroundCheckpoints() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The polling gives up after 500 waits of 10 ms, about five seconds, so a stuck thread fails
    // here instead of hanging the test.
    EXPECT_GE(s->BackgroundCheckpoints(), 1);

    s->SetString("name", "Kim");
    s->Flush();
    EXPECT_EQ(WalSize(file_), 0u) << "everything is in the database file";
    auto seen = Peek(file_);
    EXPECT_EQ(seen->GetString("name"), "Kim");
    EXPECT_TRUE(log_.empty());

    // Without the thread (as where there are none) nothing checkpoints behind the caller's back.
    auto inline_ = SettingsStore::Open(dir_ / "other.db", nullptr, SettingsStore::Options{false});
    inline_->MarkUrgent("coins");
    inline_->SetInt("coins", 2);
    // An urgent commit would have woken the thread in the first store; here the count must stay at
    // zero.
    EXPECT_EQ(inline_->BackgroundCheckpoints(), 0);
}
