#pragma once
// Reading a value saved under one key of the settings store, with the one log line a player's
// support request needs when the text was not what the game wrote: unreadable (the record
// keeps its values), numbers that did not fit (those fields keep theirs), lists longer than any
// game writes (trimmed), or a repair the reader made itself. Whenever a reader gives up any
// part of the text, the text as saved is first kept aside under "<key>.unreadable", so the
// next save, written from the fallback, destroys nothing the player owned:
//
//   - at most kMaxKeptText bytes are kept (a longer text keeps its beginning);
//   - a copy kept earlier is never replaced: the first one tells what went wrong, and of a
//     later bad text of the same key only the log line tells.

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsStore;

// Where the text of `key` is kept aside.
std::string UnreadableKey(std::string_view key);
inline constexpr size_t kMaxKeptText = size_t{1} << 20;

// Keeps `text` (saved under `key`) aside under UnreadableKey(key) unless a copy is there
// already. Returns the words for the reader's log line ("the text as saved is kept under ...",
// or that the text kept earlier stays).
std::string KeepUnreadable(SettingsStore& store, std::string_view key, std::string_view text);

// Cuts a saved text to `cap` bytes (on a character boundary); true when it did.
bool TrimSavedText(std::string& text, size_t cap);

// A whole number saved under `key` (SetInt): its value, or `def` when the key is absent. Text,
// a fraction or a number outside lo..hi is refused with one line naming `what`, kept aside as
// any reader's is, and the key is deleted: it reads `def` from then on without another line,
// and the next value written over it destroys nothing.
int ReadSavedInt(SettingsStore& store, Log* log, std::string_view key, std::string_view what,
                 int def, int lo, int hi);
// A flag the game sets to 1 once something happened (a badge earned, consent given): whether it
// is there. A value other than a whole number 0..1 is refused as above and reads unset.
bool ReadSavedFlag(SettingsStore& store, Log* log, std::string_view key, std::string_view what);

// One saved value being read. `what` names it in the log line ("order book"); `log` may be
// null (a reader that only peeks keeps the text aside all the same, without a line). What the
// reader gave up is said in one line: at once for a refused text, else as the reading ends.
class SavedValue {
  public:
    SavedValue(SettingsStore& store, Log* log, std::string_view key, std::string what);
    ~SavedValue();
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;

    bool Present() const { return present_; }
    const std::string& Text() const { return text_; }

    // Reads the text as the record `v`. False when it is not the record (v untouched). Numbers
    // out of range and members of the wrong type keep v's values. Either way one line.
    template <class T>
    bool Read(T& v) {
        if (!present_) return false;
        std::string why;
        std::vector<std::string> outOfRange, wrongType;
        if (!FromJsonText(text_, v, &why, &outOfRange, &wrongType)) {
            Refused(why);
            return false;
        }
        if (!outOfRange.empty())
            Note(JoinNoted(outOfRange) + " out of range, using the defaults for those");
        if (!wrongType.empty())
            Note(JoinNoted(wrongType) + " of the wrong type, using the defaults for those");
        return true;
    }

    // Keeps the first `cap` entries of a saved list; true when it cut some.
    template <class V>
    bool Trim(V& list, size_t cap) {
        if (list.size() <= cap) return false;
        Note(std::to_string(list.size()) + " entries, keeping the first " + std::to_string(cap));
        list.resize(cap);
        return true;
    }

    // The text is not what the game writes (`why`): the reader plays from its defaults.
    void Refused(std::string_view why);
    // The reader changed what it read (`done`: "3 lines repaired").
    void Note(std::string_view done);

  private:
    SettingsStore& store_;
    Log* log_;
    std::string key_;
    std::string what_;
    std::string text_;
    bool present_ = false;
    std::vector<std::string> notes_;
};

}  // namespace engine
