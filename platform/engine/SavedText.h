#pragma once
// Reading a saved record from its JSON text, with the one log line a player's support request
// needs when the text was not what the game wrote: unreadable (the record keeps its values),
// numbers that did not fit (those fields keep theirs), lists longer than any game writes
// (trimmed).

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// False when the text is not the record (v untouched); `log` may be null.
template <class T>
bool ReadSavedText(Log* log, std::string_view what, std::string_view text, T& v) {
    std::string why;
    std::vector<std::string> outOfRange, wrongType;
    if (!FromJsonText(text, v, &why, &outOfRange, &wrongType)) {
        if (log) log->Info("The saved {} could not be read ({}); using the defaults", what, why);
        return false;
    }
    if (log && !outOfRange.empty())
        log->Info("The saved {}: {} out of range, using the defaults for those", what,
                  JoinNoted(outOfRange));
    if (log && !wrongType.empty())
        log->Info("The saved {}: {} of the wrong type, using the defaults for those", what,
                  JoinNoted(wrongType));
    return true;
}

// Keeps the first `cap` entries of a saved list; true when it cut some.
template <class V>
bool TrimSaved(Log* log, std::string_view what, V& list, size_t cap) {
    if (list.size() <= cap) return false;
    if (log) log->Info("The saved {} has {} entries; keeping the first {}", what, list.size(), cap);
    list.resize(cap);
    return true;
}

// Cuts a saved text to `cap` bytes (on a character boundary); true when it did.
bool TrimSavedText(std::string& text, size_t cap);

}  // namespace engine
