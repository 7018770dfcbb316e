/*
 * Reads values from the settings store and, when a reader gives up part of one, copies the stored
 * text to a second key before reporting it. ReadSavedInt checks type and range and hands bad
 * values to a SavedValue, which captures the text on construction. Refused logs at once, while
 * notes gather until the destructor; both go through KeepUnreadable, which trims the copy and
 * words the end of the log line.
 */
#include "platform/engine/SavedText.h"

#include "platform/settings/SettingsStore.h"

#include <fmt/format.h>

namespace engine {

std::string UnreadableKey(std::string_view key) {
    return std::string(key) + ".unreadable";
}

std::string KeepUnreadable(SettingsStore& store, std::string_view key, std::string_view text) {
    const std::string aside = UnreadableKey(key);
    // Checked first and cheaply: a reader that runs every frame may meet the same text again.
    if (store.HasKey(aside)) return "the text kept earlier stays under \"" + aside + "\"";
    std::string kept(text);
    // Only the copy is cut; text stays whole so that both sizes can be reported.
    const bool cut = TrimSavedText(kept, kMaxKeptText);
    store.MarkUrgent(aside);  // the player's own text: committed at once
    store.SetString(aside, kept);
    if (cut)
        return "its first " + std::to_string(kept.size()) + " of " + std::to_string(text.size()) +
               " bytes are kept under \"" + aside + "\"";
    return "the text as saved is kept under \"" + aside + "\"";
}

bool TrimSavedText(std::string& text, size_t cap) {
    if (text.size() <= cap) return false;
    // text[end] is the first byte to be dropped. With cap 4 and "abc" followed by a two-byte
    // character, text[4] is a continuation byte, so end falls to 3 and the character goes whole.
    size_t end = cap;
    // Not inside a UTF-8 sequence: back up over continuation bytes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return true;
}

int ReadSavedInt(SettingsStore& store, Log* log, std::string_view key, std::string_view what,
                 int def, int lo, int hi) {
    const SettingsStore::Type type = store.TypeOf(key);
    if (type == SettingsStore::Type::None) return def;
    if (type == SettingsStore::Type::Int)
        if (const int v = store.GetInt(key); v >= lo && v <= hi) return v;
    {
        // Built while the key still exists, because the constructor reads the text that DeleteKey
        // below removes.
        SavedValue saved(store, log, key, std::string(what));
        const std::string& text = saved.Text();
        // A whole number the store could not hold as one is out of range like any other.
        const bool whole =
            type == SettingsStore::Type::Int ||
            (type == SettingsStore::Type::String && !text.empty() &&
             text.find_first_not_of("0123456789", text[0] == '-' ? 1 : 0) == std::string::npos &&
             text != "-");
        // "-12" or "99999999999" counts as whole and is reported as out of range; "1.5", "-", an
        // empty text and a stored float do not.
        saved.Refused(whole ? fmt::format("{} is out of range {}..{}", text, lo, hi)
                            : std::string("not a whole number"));
    }
    store.DeleteKey(key);
    return def;
}

bool ReadSavedFlag(SettingsStore& store, Log* log, std::string_view key, std::string_view what) {
    if (!store.HasKey(key)) return false;
    // Lies outside 0..1, so it can't be confused with a stored value. A stored 0 also returns
    // true: the key's presence is what counts.
    constexpr int kUnset = -1;
    return ReadSavedInt(store, log, key, what, kUnset, 0, 1) != kUnset;
}

SavedValue::SavedValue(SettingsStore& store, Log* log, std::string_view key, std::string what)
    : store_(store), log_(log), key_(key), what_(std::move(what)) {
    switch (store.TypeOf(key)) {
        case SettingsStore::Type::None:
            // present_ stays false, so Read returns false without logging.
            return;
        case SettingsStore::Type::Int:  // not the text this key holds: kept as it reads
            text_ = std::to_string(store.GetInt(key));
            break;
        case SettingsStore::Type::Float:
            text_ = fmt::format("{}", store.GetFloat(key));
            break;
        case SettingsStore::Type::String:
            text_ = store.GetString(key);
            break;
    }
    present_ = true;
}

void SavedValue::Refused(std::string_view why) {
    const std::string note = KeepUnreadable(store_, key_, text_);
    if (log_)
        log_->Info("The saved {} could not be read ({}); using the defaults ({})", what_, why,
                   note);
}

void SavedValue::Note(std::string_view done) {
    notes_.emplace_back(done);
}

SavedValue::~SavedValue() {
    if (notes_.empty()) return;
    const std::string kept = KeepUnreadable(store_, key_, text_);
    if (!log_) return;
    std::string said;
    for (const auto& n : notes_) said += (said.empty() ? "" : "; ") + n;
    log_->Info("The saved {}: {} ({})", what_, said, kept);
}

}  // namespace engine
