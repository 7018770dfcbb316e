#pragma once
// The player's persistent settings (volume, key bindings, last save slot...) and the queue of
// analytics events waiting for upload, in one small SQLite database.
//
// Every change is committed as it is made, so a crash of the game loses nothing; Flush() also
// makes it survive a power cut. Between BeginBatch() and EndBatch() (the engine brackets each
// frame with them) changes are gathered and committed together in one transaction at the end,
// except those to urgent keys (MarkUrgent), which commit at once with whatever the batch holds.
// A commit never waits for the disk (WAL with normal sync); making commits power-safe is a
// checkpoint, done by a background thread a little after commits (soon after an urgent one)
// and by Flush(). Reads come from a cache kept in step with the database and cost a map lookup.
// Nothing here throws: a database that cannot be read is moved aside and replaced, and a write
// that fails is logged once, kept in the cache and tried again later.
//
// Use a store from one thread only (its checkpoint thread keeps a connection of its own).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsStore {
    struct Impl;
    struct Passkey {
      private:
        Passkey() = default;
        friend class SettingsStore;
    };

  public:
    using LogFn = std::function<void(const std::string&)>;

    // Opens the database file, creating its folders as needed; ":memory:" (or an empty path)
    // gives a store that lives in memory only. A file that reads but cannot be written (a
    // read-only file, folder or mount, a full disk) is loaded and the store then lives in
    // memory for the session (one log line; CanSave() says false). A corrupt file is renamed to
    // "<file>.corrupt-<n>", one line goes to log, and a fresh database is started. If no file
    // can be used at all, the store falls back to memory (with one log line). Never returns null.
    struct Options {
        // Checkpoints on a thread of the store's own, so no caller waits for the disk. Without
        // it (or where threads are not available) the database checkpoints inline now and then
        // as its log grows, and the owner should Flush() when the app pauses or quits.
        bool backgroundCheckpoints = true;
    };
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file, LogFn log,
                                               Options options);
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file, LogFn log) {
        return Open(file, std::move(log), Options{});
    }

    SettingsStore(Passkey, std::unique_ptr<Impl> impl);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Each value keeps the type it was set with. Reading it as another type gives the default:
    // an int is not readable as a float or a string. A file's int that is not a 32-bit whole
    // number (another program wrote it) loads as its text, for the key's reader to refuse.
    enum class Type { None, Int, Float, String };

    // False when a file was asked for but changes go to memory only this session.
    bool CanSave() const;

    bool HasKey(std::string_view key) const;
    Type TypeOf(std::string_view key) const;
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    std::vector<std::string> Keys() const;  // sorted bytewise

    // Setting a key replaces its value and its type. Setting the value it already has is free.
    void SetInt(std::string_view key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);
    void DeleteKey(std::string_view key);
    // Removes every key; the analytics outbox is left alone.
    void DeleteAll();

    // Returns once everything set so far is on disk for good (survives power loss): commits
    // and checkpoints on the calling thread. For pause, background and quit, never per frame.
    // Also writes the file again if it was deleted while the game ran.
    void Flush();

    // Changes made from BeginBatch() to the matching EndBatch() are committed together at its
    // end (nested batches commit with the outermost). A kill inside the batch loses them, so
    // batches are short: one frame.
    void BeginBatch();
    void EndBatch();
    // A key whose changes commit the moment they are made, batch or not, and are made
    // power-safe soon after (what the player paid or cannot earn again). Idempotent.
    void MarkUrgent(std::string_view key);
    bool IsUrgent(std::string_view key) const;
    // Commits what is pending now (batch included) without waiting for the disk.
    void Commit();
    // Checkpoints the background thread has run so far (for tests and benchmarks).
    int BackgroundCheckpoints() const;

    // Analytics outbox: an ordered queue of events for the uploader. Ids only grow, even
    // across deletions and restarts, so "afterId" works as the uploader's cursor.
    struct OutboxRow {
        int64_t id;
        double time;
        std::string kind;
        std::string payload;
    };
    void AppendOutbox(double unixTime, std::string_view kind, std::string_view payload);
    std::vector<OutboxRow> ReadOutbox(int64_t afterId = 0, size_t limit = SIZE_MAX) const;
    void DeleteOutboxUpTo(int64_t id);

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
