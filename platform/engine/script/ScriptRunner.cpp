/*
 * Turns script text into actions on a game engine and returns an exit code. Text is split into
 * lines of tokens, and each line is matched against one table of command forms before anything
 * runs, so the handlers can index their tokens without checking. Executing a line first brings the
 * engine or the started game into being, as the command's phase demands, then runs the handler,
 * which finds objects through selectors and advances time through Frames. An attached recorder is
 * paused around recorded commands so that their own input and frames are not written twice.
 * Failures travel back as a message with code 1 (the run went wrong) or 2 (the script is wrong),
 * and the first one ends the run.
 */
#include "platform/engine/script/ScriptRunner.h"

#include "platform/engine/Camera.h"
#include "platform/engine/script/Digest.h"
#include "platform/engine/script/Recorder.h"
#include "platform/engine/ui/UiRect.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

namespace engine::script {

// ---------------------------------------------------------------- parsing

bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    // The caller's list is emptied first, so on an error it holds just the tokens read before the
    // fault. The quoted flag has to survive into each token because later steps treat "5" and 5
    // differently: the first is text, the second a number.
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i];
                if (c == '\\') {
                    // The bounds test comes first because a backslash may be the last character of
                    // the line. Other escapes such as \n are refused rather than passed through,
                    // so a quoted token cannot hold a line break.
                    if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                        error = "bad escape in quoted text (only \\\" and \\\\ are allowed)";
                        return false;
                    }
                    t.text += line[i + 1];
                    i += 2;
                    continue;
                }
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                t.text += c;
                ++i;
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
            // Quoted text has to fill its token, otherwise the single quoted flag could not
            // describe it: "ab"c would be half text and half bare word. The end of the line is
            // accepted as well as a blank.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                error = "quoted text must be followed by a blank";
                return false;
            }
        } else {
            // A text selector carries its own quoted text, blanks included: text:"Add one"#2.
            if (line.substr(i).starts_with("text:\"")) {
                // Skips the six characters of text:" and looks for the closing quote. A backslash
                // moves two places, so an escaped quote does not end the text; on a trailing
                // backslash j can pass the end, which is why the test below uses >= and not ==.
                size_t j = i + 6;
                while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
                if (j >= line.size()) {
                    error = "unterminated quoted text in selector";
                    return false;
                }
                // The selector keeps its quotes and escapes as written, and the token is not
                // marked quoted. SelectOne decodes the inner text later, and the quotes let
                // SelectorCountAt tell a match number from a # in the text.
                t.text.append(line.substr(i, j + 1 - i));
                i = j + 1;
            }
            // Takes the rest of a plain token up to the next blank. After a text selector this
            // picks up the suffix, so text:"Add one"#2 ends as one token with #2 attached.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return true;
}

// Cuts the text at newlines and keeps the lines that hold something. A final line without a
// newline is read like the others, and the first bad line stops the parse with its number in the
// error.
bool Parse(std::string_view text, std::vector<Line>& out, std::string& error) {
    out.clear();
    int n = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        auto raw = text.substr(start, end - start);
        // Blank and comment lines are counted too, so the numbers in error messages agree with the
        // script as seen in an editor.
        ++n;
        start = end + 1;
        size_t first = raw.find_first_not_of(" \t\r");
        // A # starts a comment only as the first non-blank character; further along it belongs to
        // a token, as in Row#2. Lines that pass this test have a non-blank character and so yield
        // at least one token, which is what lets later code read tokens[0] unchecked.
        if (first == std::string_view::npos || raw[first] == '#') {
            if (end == text.size()) break;
            continue;
        }
        Line l;
        l.number = n;
        std::string err;
        if (!Tokenize(raw, l.tokens, err)) {
            error = "line " + std::to_string(n) + ": " + err;
            return false;
        }
        // "SCOPE >> SELECTOR" written with blanks is one selector.
        for (size_t i = 1; i + 1 < l.tokens.size(); ++i)
            if (!l.tokens[i].quoted && l.tokens[i].text == ">>") {
                // Starting at 1 and stopping before the last token guarantees a neighbour on both
                // sides. The tokens tap, Panel, >>, Row become tap and "Panel >> Row", so a scoped
                // selector fills one SELECTOR placeholder.
                l.tokens[i - 1].text += " >> " + l.tokens[i + 1].text;
                l.tokens.erase(l.tokens.begin() + i, l.tokens.begin() + i + 2);
                // Steps back because the tokens moved left by two. In A >> B >> C the second >>
                // now stands at this same index, and without the step it would be passed over and
                // left as a separate token.
                --i;
            }
        out.push_back(std::move(l));
        if (end == text.size()) break;
    }
    return true;
}

// Quoting decides the kind: "5" stays text, while 5 becomes a number and true a boolean. A bare
// word that is not JSON, such as hello, falls back to text, so simple strings need no quotes.
Json ValueOf(const Token& t) {
    if (t.quoted) return Json(t.text);
    if (auto j = ParseJson(t.text)) return *j;
    return Json(t.text);
}

// Compares by kind first, so the text "1" does not match the number 1. Numbers are compared as
// doubles within 0.0001, because a field held as a float reads back slightly off: 0.1 becomes
// about 0.1000000015. Whole and fractional numbers mix freely, so 3 matches 3.0.
bool ValuesMatch(const Json& found, const Json& expected) {
    if (found.is_number() && expected.is_number())
        return std::abs(found.get<double>() - expected.get<double>()) <= 1e-4;
    if (found.is_boolean() && expected.is_boolean()) return found.get<bool>() == expected.get<bool>();
    if (found.is_string() && expected.is_string()) return found.get<std::string>() == expected.get<std::string>();
    if (found.is_null() && expected.is_null()) return true;
    if (found.is_array() && expected.is_array()) {
        if (found.size() != expected.size()) return false;
        for (size_t i = 0; i < found.size(); ++i)
            if (!ValuesMatch(found[i], expected[i])) return false;
        return true;
    }
    if (found.is_object() && expected.is_object()) {
        // Equal sizes plus every expected key being found means that both objects have the same
        // keys, so one loop is enough. Key order plays no part, unlike the order of array elements
        // above.
        if (found.size() != expected.size()) return false;
        for (auto& [k, v] : expected.items()) {
            auto it = found.find(k);
            if (it == found.end() || !ValuesMatch(*it, v)) return false;
        }
        return true;
    }
    return false;
}

// Texts from outside may hold bytes that are not UTF-8: shown replaced, never thrown on.
static std::string Show(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// ---------------------------------------------------------------- selectors

namespace {

void Collect(GameObject& g, bool includeInactive, const std::function<void(GameObject&)>& fn) {
    // Returning here drops the whole subtree, not just this object, since nothing below an
    // inactive object is active in the hierarchy. Parents are visited before their children, and
    // that order decides which match is the first.
    if (!includeInactive && !g.activeInHierarchy()) return;
    fn(g);
    // Walks a copy of the child list, so the callback may add, move or remove children without
    // upsetting the loop. The copied shared pointers also keep each child alive until its visit is
    // over.
    for (auto& ch : std::vector<std::shared_ptr<GameObject>>(g.children())) Collect(*ch, includeInactive, fn);
}

// Visits candidates: below each scope object (excluding it), or the whole world.
void ForEachCandidate(Engine& eng, const std::vector<GameObject*>& scope, bool includeInactive,
                      const std::function<void(GameObject&)>& fn) {
    // An empty scope stands for the whole world and not for "nothing found". Select therefore has
    // to stop when a step finds no match, or the next step would search everywhere.
    if (scope.empty()) {
        eng.world().ForEach(fn, includeInactive);
        return;
    }
    for (auto* s : scope)
        for (auto& ch : std::vector<std::shared_ptr<GameObject>>(s->children())) Collect(*ch, includeInactive, fn);
}

std::optional<std::string> LabelText(GameObject& g, const std::string& labelType) {
    if (auto* c = g.GetComponentByName(labelType))
        if (auto v = c->GetField("text"); v && v->is_string()) return v->get<std::string>();
    return std::nullopt;
}

// Where a selector's "#N" (the N-th match) starts, or npos: after the closing quote of
// text:"...", else the last '#' followed only by digits.
size_t SelectorCountAt(std::string_view sel) {
    auto hash = sel.rfind('#');
    // Requires at least one digit after the # and nothing but digits. Row#2 gives position 3,
    // while Row# and Row#2a give npos and keep their # as part of the name.
    if (hash == std::string_view::npos || hash + 1 >= sel.size() ||
        sel.find_first_not_of("0123456789", hash + 1) != std::string_view::npos)
        return std::string_view::npos;
    if (sel.starts_with("text:")) {
        // An unquoted text selector has no closing quote, so in text:Item#5 the #5 belongs to the
        // text looked for. To ask for a match number the text has to be quoted, as in
        // text:"Item"#5.
        auto close = sel.rfind('"');
        if (close == std::string_view::npos || hash < close) return std::string_view::npos;
    }
    return hash;
}

// The N of "#N" when it fits an int.
std::optional<int> SelectorCount(std::string_view digits) {
    int n = 0;
    // Both tests are needed: the error code catches an empty text and values beyond an int, such
    // as 2147483648, and the end pointer catches characters left over after the digits.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

// The label on the object, or the first active label below it.
std::optional<std::string> LabelOnOrBelow(GameObject& g, const std::string& labelType) {
    std::optional<std::string> found;
    // The walk goes on after a hit, but the test on found keeps the first label in
    // parent-before-child order. A label on the object itself therefore wins over one below it.
    Collect(g, false, [&](GameObject& x) {
        if (!found) found = LabelText(x, labelType);
    });
    // Collect returns at once for an inactive object, so its own label is read here. Labels
    // further down are not searched in that case.
    if (!found && !g.activeInHierarchy()) found = LabelText(g, labelType);
    return found;
}

// Strips a trailing #N, gathers matches by the selector's prefix (/ for a path, text: for a
// button's label, type: for a component, otherwise a name), then applies N. Finding nothing is no
// error and gives an empty list; error is set just for a malformed selector.
SelectorResult SelectOne(Engine& eng, std::string sel, const std::vector<GameObject*>& scope,
                         const Host& host) {
    SelectorResult r;
    int nth = 0;
    if (auto hash = SelectorCountAt(sel); hash != std::string::npos) {
        auto n = SelectorCount(std::string_view(sel).substr(hash + 1));
        if (!n) {
            r.error = "match number in " + sel + " is out of range (0.." +
                      std::to_string(std::numeric_limits<int>::max()) + ")";
            return r;
        }
        nth = *n;
        // The number is removed before the forms are told apart, so none of them sees it. A
        // selector that is only #2 becomes empty here and is reported as such, and the sel[0]
        // reads further down rely on that check.
        sel = sel.substr(0, hash);
    }
    std::vector<GameObject*> all;
    if (sel.empty()) {
        r.error = "empty selector";
        return r;
    }
    // Paths are looked up directly and no activity test is made here, unlike for the name, text
    // and plain type forms. Callers that need an active object test for it themselves. Within a
    // scope the leading slash is cut, because Find takes a path relative to the object.
    if (sel[0] == '/') {
        if (scope.empty()) {
            if (auto* g = eng.world().FindPath(sel)) all.push_back(g);
        } else {
            for (auto* s : scope)
                if (auto* g = s->Find(sel.substr(1))) all.push_back(g);
        }
    } else if (sel.rfind("text:", 0) == 0) {
        std::string want = sel.substr(5);
        // Runs the quoted part through the tokenizer to undo its escapes, so text:"Say \"hi\""
        // looks for Say "hi". Exactly one token has to come out; unquoted text is compared as it
        // stands.
        if (want.size() >= 2 && want.front() == '"' && want.back() == '"') {
            std::vector<Token> toks;
            std::string err;
            if (!Tokenize(want, toks, err) || toks.size() != 1) {
                r.error = "bad text selector: " + err;
                return r;
            }
            want = toks[0].text;
        }
        ForEachCandidate(eng, scope, false, [&](GameObject& g) {
            // Matches the object that carries the button component, not the label that shows the
            // text. A tap on text:"Buy" thus aims at the button even when the label is a child.
            // The text has to be equal in full, not just contained.
            if (!g.GetComponentByName(host.buttonType)) return;
            if (auto t = LabelOnOrBelow(g, host.labelType); t && *t == want) all.push_back(&g);
        });
    } else if (sel.rfind("type:", 0) == 0) {
        std::string spec = sel.substr(5);
        // Without a dot, type:Menu lists the active objects that carry the component. With one,
        // type:Menu.rows[2] reads field rows of the first Menu, takes element 2 and follows it as
        // a path to another object.
        auto dot = spec.find('.');
        std::string type = spec.substr(0, dot);
        if (dot == std::string::npos) {
            ForEachCandidate(eng, scope, false, [&](GameObject& g) {
                if (g.GetComponentByName(type)) all.push_back(&g);
            });
        } else {
            std::string field = spec.substr(dot + 1);
            int index = -1;
            if (auto lb = field.find('['); lb != std::string::npos) {
                auto rb = field.find(']', lb);
                // The closing bracket has to be the last character. For rows[2] the brackets are
                // at 4 and 6 of 7 characters, so the digits are the single character at 5 and the
                // field name is the first four.
                if (rb == std::string::npos || rb != field.size() - 1) {
                    r.error = "bad list index in selector " + sel;
                    return r;
                }
                auto n = SelectorCount(std::string_view(field).substr(lb + 1, rb - lb - 1));
                if (!n) {
                    r.error = "bad list index in selector " + sel;
                    return r;
                }
                index = *n;
                field = field.substr(0, lb);
            }
            Component* comp = nullptr;
            // Inactive holders are included here, since the component is only a place to read the
            // reference from. The first one visited wins and the others are ignored.
            ForEachCandidate(eng, scope, true, [&](GameObject& g) {
                if (!comp) comp = g.GetComponentByName(type);
            });
            if (comp) {
                auto v = comp->GetField(field);
                // A field that is not a list, or an index past its end, counts as no reference.
                // The selector then matches nothing instead of failing as malformed, so a wait can
                // go on until the list has grown.
                if (v && index >= 0) v = (v->is_array() && index < static_cast<int>(v->size()))
                                             ? std::optional<Json>((*v)[index])
                                             : std::nullopt;
                // The string is looked up as a path in the whole world, even inside a scope: the
                // scope limits where the component is searched for, not where its reference may
                // lead.
                if (v && v->is_string())
                    if (auto* g = eng.world().FindPath(v->get<std::string>())) all.push_back(g);
            }
        }
    } else {
        ForEachCandidate(eng, scope, false, [&](GameObject& g) {
            if (g.name() == sel) all.push_back(&g);
        });
    }
    // N counts from 0. With three matches #1 keeps the second, and #3 leaves none. Without a
    // number, or with #0, the full list stays, so that count sees them all while other callers
    // take the front. A plain path skips this step.
    if (nth > 0 || sel[0] != '/') {
        if (nth < static_cast<int>(all.size())) {
            if (nth > 0) all = {all[nth]};
        } else {
            all.clear();
        }
    }
    r.matches = std::move(all);
    return r;
}

}  // namespace

// Splits at >> and narrows step by step: the first match of one part becomes the only scope of the
// next. In Panel >> Row#1 >> text:"Buy" the last step sees just what lies below the second Row.
// The result is the match list of the last part.
SelectorResult Select(Engine& eng, const std::string& selector, const Host& host) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        auto p = selector.find(">>", start);
        auto part = selector.substr(start, p == std::string::npos ? std::string::npos : p - start);
        auto a = part.find_first_not_of(' '), b = part.find_last_not_of(' ');
        // A part of nothing but blanks becomes an empty text, which SelectOne reports as an empty
        // selector. A stray >> at either end is thus an error and not a search of everything.
        parts.push_back(a == std::string::npos ? "" : part.substr(a, b - a + 1));
        if (p == std::string::npos) break;
        start = p + 2;
    }
    std::vector<GameObject*> scope;
    SelectorResult r;
    for (size_t i = 0; i < parts.size(); ++i) {
        r = SelectOne(eng, parts[i], scope, host);
        if (!r.error.empty()) return r;
        if (i + 1 < parts.size()) {
            // Ends with the empty list before front() would read from it. Going on without a scope
            // would also widen the search to the whole world.
            if (r.matches.empty()) return r;
            scope = {r.matches.front()};
        }
    }
    return r;
}

// ---------------------------------------------------------------- the command table

namespace {

bool ParseNumber(const Token& t, double& v) {
    // A quoted "5" is text even though it looks like a number, in step with ValueOf. On any
    // failure v keeps its old value, which Number relies on for its result of 0.
    if (t.quoted) return false;
    auto j = ParseJson(t.text);
    if (!j || !j->is_number()) return false;
    v = j->get<double>();
    return true;
}

double Number(const Token& t) {
    double v = 0;
    ParseNumber(t, v);
    return v;
}

std::vector<std::string> Words(std::string_view form) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < form.size()) {
        size_t j = form.find(' ', i);
        if (j == std::string_view::npos) j = form.size();
        if (j > i) out.emplace_back(form.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

// The longest a script may wait in one line, in seconds (a day of game time).
constexpr double kMaxSeconds = 86400.0;
// Numbers are read as doubles and later cast to int. Keeping them at or below this bound is what
// makes that cast defined, so a new whole-number placeholder needs the same limit.
constexpr double kMaxInt = 2147483647.0;
// The bound is 4611686018427387904, below the largest int64_t. The clock command reads its value
// through SeedOf and casts it to that type, and under this limit the result cannot turn negative.
constexpr uint64_t kMaxSeed = uint64_t{1} << 62;

// A seed: plain decimal digits up to kMaxSeed, read exactly (doubles lose digits above 2^53).
std::optional<uint64_t> SeedOf(const Token& t) {
    if (t.quoted) return std::nullopt;
    uint64_t v = 0;
    // Reading into an unsigned type refuses a minus sign, and the end test refuses leftovers: 1e3
    // stops at the e and 1.5 at the dot, so neither is taken as 1.
    auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
    if (ec != std::errc() || end != t.text.data() + t.text.size() || v > kMaxSeed)
        return std::nullopt;
    return v;
}

// Every "#N" of a (possibly scoped: "A >> B") selector fits an int.
bool SelectorCountsFit(std::string_view sel) {
    // Splits and trims the way Select does, so that a number too large is found while the script
    // is checked and not in the middle of a run. Trailing blanks have to go first: in "A#2 " the
    // digits would otherwise not reach the end.
    for (;;) {
        auto cut = sel.find(">>");
        std::string_view part = sel.substr(0, cut);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (auto hash = SelectorCountAt(part);
            hash != std::string_view::npos && !SelectorCount(part.substr(hash + 1)))
            return false;
        if (cut == std::string_view::npos) return true;
        sel = sel.substr(cut + 2);
        while (!sel.empty() && sel.front() == ' ') sel.remove_prefix(1);
    }
}

// Why a number fits no placeholder of its kind, or nullopt when it is in range (or no number).
std::optional<std::string> OutOfRange(const std::string& ph, const Token& t) {
    double v;
    if (ph == "SELECTOR") {
        if (t.quoted || SelectorCountsFit(t.text)) return std::nullopt;
        return "the match number in " + t.text + " is out of range (0.." +
               std::to_string(static_cast<int64_t>(kMaxInt)) + ")";
    }
    if (ph == "SEED") {
        // Reports only tokens that are numbers but not seeds, such as -5 or 1.5. A word like abc
        // returns nullopt and so gets the usage text, which helps more there than a range.
        if (SeedOf(t) || !ParseNumber(t, v)) return std::nullopt;
        return t.text + " is out of range for a seed (a whole number 0.." +
               std::to_string(kMaxSeed) + ")";
    }
    if (!ParseNumber(t, v)) return std::nullopt;
    // Only the upper bound is tested here. A negative or fractional count is in range for this
    // function and is turned down by Fits, so it leads to the usage message.
    if ((ph == "N" || ph == "W" || ph == "H") && v > kMaxInt)
        return t.text + " is out of range for " + ph + " (0.." +
               std::to_string(static_cast<int64_t>(kMaxInt)) + ")";
    if (ph == "INT" && std::abs(v) > kMaxInt)
        return t.text + " is out of range for a whole number (-2147483647..2147483647)";
    // A day at 60 frames a second is 5184000 frames, well inside an int. Without this limit the
    // conversion from seconds to a frame count could overflow.
    if ((ph == "S" || ph == "TIMEOUT") && v > kMaxSeconds)
        return t.text + " s is out of range (at most " +
               std::to_string(static_cast<int>(kMaxSeconds)) + " s)";
    // These values end up as floats, whose largest is about 3.4e38. The limit of 1e30 keeps the
    // narrowing finite and leaves some room for arithmetic on the result.
    if ((ph == "X" || ph == "Y" || ph == "Z" || ph == "V") && std::abs(v) > 1e30)
        return t.text + " is out of range (at most 1e30 either way)";
    return std::nullopt;
}

// Does a token fit a placeholder of a form? Words with '|' and lowercase words are literals;
// N, W and H are counts, INT a whole number, X, Y, Z and S numbers (S not negative), SEED a
// seed, EPOCH whole seconds since 1970; a SELECTOR's match numbers fit an int; the rest take any token. Numbers are within
// the bounds OutOfRange names.
bool Fits(const std::string& ph, const Token& t) {
    if (ph.find('|') != std::string::npos || (!ph.empty() && std::islower(static_cast<unsigned char>(ph[0])))) {
        // A quoted word does not count as a literal. For on|off and the token off, the loop
        // compares on (characters 0 to 1), moves past the bar to 3, and compares off, which
        // matches.
        if (t.quoted) return false;
        size_t i = 0;
        for (;;) {
            size_t j = ph.find('|', i);
            if (ph.substr(i, j == std::string::npos ? std::string::npos : j - i) == t.text) return true;
            if (j == std::string::npos) return false;
            i = j + 1;
        }
    }
    if (OutOfRange(ph, t)) return false;
    if (ph == "SEED" || ph == "EPOCH") return SeedOf(t).has_value();
    double v;
    if (ph == "N" || ph == "W" || ph == "H")
        return ParseNumber(t, v) && v >= 0 && v == std::floor(v);
    if (ph == "INT") return ParseNumber(t, v) && v == std::floor(v) && std::abs(v) <= 2147483647.0;
    if (ph == "S" || ph == "TIMEOUT") return ParseNumber(t, v) && v >= 0;
    if (ph == "X" || ph == "Y" || ph == "Z" || ph == "V") return ParseNumber(t, v);
    if (ph == "Component.Operation") {
        // Looks at the first dot and wants text on both sides: Door.Open passes, .Open and Door.
        // do not. The call handler cuts at the same dot, so it can rely on two non-empty names.
        auto dot = t.text.find('.');
        return dot != std::string::npos && dot > 0 && dot + 1 < t.text.size();
    }
    if (ph == "Component/POINTER") {
        auto slash = t.text.find('/');
        return slash != std::string::npos && slash > 0 && slash + 1 < t.text.size();
    }
    return true;
}

bool IsRest(const std::string& ph) { return ph.ends_with("...") || ph.ends_with("...]"); }

// Checks tokens [first, end) against the placeholders of a form (its name already matched).
// A rest placeholder ("CHECK...", "[ARGS...]") takes what the placeholders after it leave;
// "[X]" is optional. `rest` receives the range a rest placeholder took.
bool Matches(const std::vector<std::string>& form, const std::vector<Token>& t, size_t first,
             std::pair<size_t, size_t>* rest = nullptr) {
    // Walks form and tokens side by side, with form word 0 already matched by the caller. For
    // "waitfor CHECK... TIMEOUT" and five tokens, one word follows the rest placeholder, so the
    // rest takes tokens 1 to 3 and the timeout takes token 4.
    size_t fi = 1, ti = first;
    for (; fi < form.size(); ++fi) {
        const std::string& ph = form[fi];
        if (IsRest(ph)) {
            size_t after = form.size() - fi - 1;
            // Has to come before the subtraction below: the sizes are unsigned, and with too few
            // tokens t.size() - after would wrap to a huge end.
            if (t.size() < ti + after) return false;
            size_t end = t.size() - after;
            if (!ph.starts_with("[") && end == ti) return false;
            if (rest) *rest = {ti, end};
            ti = end;
            continue;
        }
        if (ph.starts_with("[")) {
            // An optional token that does not fit is skipped and not refused here. It stays
            // unread, and the final comparison then fails the match because not all tokens were
            // used.
            if (ti < t.size() && Fits(ph.substr(1, ph.size() - 2), t[ti])) ++ti;
            continue;
        }
        if (ti >= t.size() || !Fits(ph, t[ti])) return false;
        ++ti;
    }
    return ti == t.size();
}

// The checks `expect` and `waitfor` take.
const std::vector<std::string_view> kChecks = {
    "active SELECTOR", "inactive SELECTOR", "count SELECTOR N", "text SELECTOR \"T\"",
    "message \"T\"", "nomessage", "field SELECTOR Component/POINTER VALUE", "store KEY VALUE",
    "nostore KEY", "json KEY POINTER VALUE", "log \"SUB\"", "nolog \"SUB\"", "event \"E\"",
    "noevent \"E\"", "events \"E\" N", "sound CLIP", "sounds CLIP N", "scene N", "hash DIGEST"};

// Null when the check's tokens fit one of its forms; otherwise the error.
std::optional<std::string> CheckForm(const std::vector<Token>& t, size_t first, size_t end) {
    if (first >= end) return "usage: expect CHECK ...";
    // Copies the check's own tokens so that its name is at 0, where Matches expects the name of a
    // form. This serves both expect, where the check runs to the end of the line, and waitfor,
    // where a timeout follows.
    std::vector<Token> part(t.begin() + static_cast<long>(first), t.begin() + static_cast<long>(end));
    std::string usages;
    bool named = false;
    for (auto form : kChecks) {
        auto words = Words(form);
        if (words[0] != part[0].text) continue;
        named = true;
        if (Matches(words, part, 1)) return std::nullopt;
        usages += (usages.empty() ? "" : " | ") + std::string("expect ") + std::string(form);
    }
    if (!named) return "unknown check \"" + part[0].text + "\"";
    return "usage: " + usages;
}

// A line as a script writes it.
std::string LineText(const Line& l) {
    std::string s;
    for (auto& t : l.tokens) {
        if (!s.empty()) s += ' ';
        s += t.quoted ? QuoteAlways(t.text) : t.text;
    }
    return s;
}

}  // namespace

// The table is built on the first call and not changed afterwards, so the pointers Find returns
// stay valid. Find takes the first form that fits, so order counts among forms with the same name.
// Handlers are reached only through a matched form and may assume its token count and number
// ranges.
const std::vector<Runner::Command>& Runner::Commands() {
    using F = std::optional<Fail>;
    using T = std::vector<Token>;

    static const auto store = [](Runner& r, const T& t) -> F {
        auto& s = r.engine_->settings();
        // Token 1 picks the type and token 2 is the key. The delete form has no fourth token, so
        // t[3] may be read only in the other branches.
        const auto& kind = t[1].text;
        if (kind == "delete") s.DeleteKey(t[2].text);
        else if (kind == "int") s.SetInt(t[2].text, static_cast<int>(Number(t[3])));
        else if (kind == "float") s.SetFloat(t[2].text, static_cast<float>(Number(t[3])));
        else s.SetString(t[2].text, t[3].text);
        return std::nullopt;
    };
    static const auto ads = [](Runner& r, const T& t) -> F {
        if (!r.host_.ads) return Fail{"ads need the ad service, which this game does not register", 1};
        std::string err;
        if (!r.host_.ads(*r.engine_, t[1].text, err)) return Fail{err, 1};
        // These two outcomes run one frame so that the next line finds the game after it has had a
        // turn to react. The other words only change how the service will behave and run no
        // frames; most of them may come before the start.
        if (t[1].text == "reward" || t[1].text == "close") r.Frames(1);
        return std::nullopt;
    };
    static const auto pointer = [](Runner& r, const T& t) -> F {
        // Reads from the end because two forms share this handler: "pointer down X Y" has four
        // tokens and "input pointer down X Y" has five. The last three mean the same in both.
        glm::vec2 p(static_cast<float>(Number(t.end()[-2])), static_cast<float>(Number(t.end()[-1])));
        auto& in = r.engine_->input();
        const auto& what = t.end()[-3].text;
        if (what == "down") in.PointerDown(p);
        else if (what == "move") in.PointerMove(p);
        else in.PointerUp(p);
        // Only the plain form runs a frame. The input form is what a recording holds, and there
        // the frames have lines of their own; a frame run here would shift all later input in the
        // replay.
        if (t[0].text == "pointer") r.Frames(1);
        return std::nullopt;
    };
    static const auto press = [](Runner& r, const T& t) -> F {
        // The back command has no second token, so its button name is fixed here and t[1] is not
        // touched. Press and release are both fed before the next frame runs, so within the engine
        // they fall into the same frame.
        const std::string name = t[0].text == "back" ? "Escape" : t[1].text;
        r.engine_->input().SetButton(name, true);
        r.engine_->input().SetButton(name, false);
        r.Frames(2);
        return std::nullopt;
    };
    static const auto look = [](Runner& r, const T& t) -> F {
        Engine& eng = *r.engine_;
        const bool isLook = t[0].text == "look";
        // Tests the hook this command will call, as a host may supply one and not the other. The
        // four-token branch below can call look without a further test, because goto has no form
        // of that length.
        if (isLook ? !r.host_.look : !r.host_.goTo)
            return Fail{t[0].text + " needs the player, which this game does not register", 1};
        std::string err;
        if (t.size() == 4) {
            glm::vec3 p(Number(t[1]), Number(t[2]), Number(t[3]));
            if (!r.host_.look(eng, p, err)) return Fail{err, 1};
        } else {
            GameObject* go;
            if (auto f = r.NeedActive(t[1].text, go)) return f;
            if (isLook ? !r.host_.look(eng, go->transform().position(), err) : !r.host_.goTo(eng, *go, err))
                return Fail{err, 1};
        }
        r.Frames(1);
        return std::nullopt;
    };

    // The boolean after the phase says whether a recording holds the command itself. It is true
    // where the script acts on the game directly. It is false for commands such as tap and frames,
    // which a recording captures as the input lines and frame counts they cause, and for ones such
    // as print and expect that leave the game as it is.
    static const std::vector<Command> table = {
        {"start", Phase::Any, true,
         [](Runner& r, const T&) -> F {
             // A second start does nothing. The phase is Any so that Exec does not start the game
             // beforehand, which would put a start line into a recording ahead of the one this
             // command writes.
             if (!r.started_ && !r.EnsureStarted()) return r.StartFailure();
             return std::nullopt;
         }},
        {"restart", Phase::Any, true,
         [](Runner& r, const T&) -> F {
             // Drops the engine and builds a new one. Seed, clock, screen size and asset overrides
             // are kept in the runner and applied again on the way up, so the second run begins
             // under the same settings as the first.
             r.Shutdown();
             if (!r.EnsureStarted()) return r.StartFailure();
             return std::nullopt;
         }},
        {"seed SEED", Phase::BeforeStart, true,
         [](Runner& r, const T& t) -> F {
             // Stored as well as applied, because the engine may be replaced by a restart, and
             // EnsureEngine seeds each new one from this value.
             r.seed_ = SeedOf(t[1]).value_or(0);
             r.engine_->random().Seed(*r.seed_);
             return std::nullopt;
         }},
        {"clock EPOCH", Phase::BeforeStart, true,
         [](Runner& r, const T& t) -> F {
             r.PinClock(static_cast<int64_t>(SeedOf(t[1]).value_or(0)));
             return std::nullopt;
         }},
        {"screen W H", Phase::Engine, true,
         [](Runner& r, const T& t) -> F {
             // Kept in the runner so an engine made later gets the same size, and set on the
             // present one at once. The command works before and after the start.
             r.screen_ = glm::ivec2(static_cast<int>(Number(t[1])), static_cast<int>(Number(t[2])));
             r.engine_->screen().width = r.screen_->x;
             r.engine_->screen().height = r.screen_->y;
             return std::nullopt;
         }},
        {"store int KEY INT", Phase::Engine, true, store},
        {"store float KEY X", Phase::Engine, true, store},
        {"store text KEY \"T\"", Phase::Engine, true, store},
        {"store delete KEY", Phase::Engine, true, store},
        {"ads fill|nofill|failload|faildisplay", Phase::Engine, true, ads},
        {"ads reward|close", Phase::Game, true, ads},
        {"network on|off", Phase::Engine, true,
         [](Runner& r, const T& t) -> F {
             r.engine_->app().networkReachable = t[1].text == "on";
             return std::nullopt;
         }},
        {"asset TYPE POINTER VALUE", Phase::BeforeStart, true,
         [](Runner& r, const T& t) -> F {
             // The form's POINTER takes any token, so the leading slash is tested here. Code 2
             // marks a fault in the script itself, as opposed to 1 for a run that went wrong.
             if (t[2].text.empty() || t[2].text[0] != '/') return Fail{"asset POINTER must start with /", 2};
             r.assetOverrides_.push_back({t[1].text, {t[2].text, ValueOf(t[3])}});
             return std::nullopt;
         }},
        {"print \"T\"", Phase::Any, false,
         [](Runner& r, const T& t) -> F {
             *r.out_ << t[1].text << "\n";
             return std::nullopt;
         }},
        {"frames N", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             r.Frames(static_cast<int>(Number(t[1])));
             return std::nullopt;
         }},
        {"wait S", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             // Seconds become frames at 60 a second, rounded up: 0.5 gives 30 and 0.51 gives 31.
             // The small amount taken off stops rounding noise just above a whole number from
             // costing an extra frame. Even a wait of 0 runs one frame.
             r.Frames(std::max(1, static_cast<int>(std::ceil(Number(t[1]) * 60.0 - 1e-6))));
             return std::nullopt;
         }},
        {"waitfor CHECK... TIMEOUT", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             // Leaves out the command name and the timeout, so the check's name is at index 0 and
             // Check is called with 0 below.
             std::vector<Token> check(t.begin() + 1, t.end() - 1);
             const int frames = static_cast<int>(std::ceil(Number(t.back()) * 60.0));
             for (int i = 0;; ++i) {
                 bool held = false;
                 // Code 2 means the check itself is malformed, and waiting cannot mend that. Code
                 // 1 merely says that it does not hold yet and is dropped until the time is up.
                 if (auto f = r.Check(check, 0, held); f && f->code == 2) return f;
                 if (held) return std::nullopt;
                 // Tested after the check, so a timeout of 0 still looks once and runs no frame. A
                 // timeout of 2 s allows 120 frames and 121 looks, the last one after the final
                 // frame.
                 if (i >= frames) {
                     bool h2 = false;
                     auto f = r.Check(check, 0, h2);
                     return Fail{"timed out after " + t.back().text + " s: " + (f ? f->message : "check did not hold"), 1};
                 }
                 r.Frames(1);
             }
         }},
        {"tap SELECTOR", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             Engine& eng = *r.engine_;
             GameObject* go;
             if (auto f = r.NeedActive(t[1].text, go)) return f;
             // A UI element gives its own screen point. Anything else is projected through the
             // main camera, where a depth of 0 or less means the object is not in front of it and
             // the projected point would be meaningless.
             std::optional<glm::vec2> p = r.ScreenPointOf(eng, *go);
             if (!p) {
                 Camera* cam = Camera::main(eng.world());
                 if (!cam) return Fail{"cannot tap " + t[1].text + ": it is not a UI element and there is no main camera", 1};
                 auto s = cam->WorldToScreenPoint(go->transform().position());
                 if (s.z <= 0) return Fail{"cannot tap " + t[1].text + ": it is behind the camera", 1};
                 p = glm::vec2(s.x, s.y);
             }
             eng.input().PointerDown(*p);
             eng.input().PointerUp(*p);
             r.Frames(2);
             return std::nullopt;
         }},
        {"pointer down|move|up X Y", Phase::Game, false, pointer},
        {"drag SELECTOR SELECTOR", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             Engine& eng = *r.engine_;
             GameObject *a, *b;
             if (auto f = r.NeedActive(t[1].text, a)) return f;
             if (auto f = r.NeedActive(t[2].text, b)) return f;
             // Both points are taken before the pointer goes down. The drag follows this fixed
             // line even if the objects move while it runs.
             auto pa = r.ScreenPointOf(eng, *a);
             auto pb = r.ScreenPointOf(eng, *b);
             if (!pa || !pb) return Fail{"drag needs two UI elements", 1};
             eng.input().PointerDown(*pa);
             r.Frames(1);
             // Six equal steps with a frame each; the sixth reaches the target. From x 100 to 400
             // the pointer passes 150, 200, 250, 300, 350 and 400. With the frame after the press
             // and the one after the release, a drag takes eight frames.
             for (int i = 1; i <= 6; ++i) {
                 eng.input().PointerMove(*pa + (*pb - *pa) * (static_cast<float>(i) / 6.f));
                 r.Frames(1);
             }
             eng.input().PointerUp(*pb);
             r.Frames(1);
             return std::nullopt;
         }},
        {"press BUTTON", Phase::Game, false, press},
        {"key NAME", Phase::Game, false, press},
        {"back", Phase::Game, false, press},
        {"hold BUTTON S", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             r.engine_->input().SetButton(t[1].text, true);
             // Converts seconds as wait does, with at least one frame held. Half a second keeps
             // the button down for 30 frames, and the frame after the release lets the game see it
             // come up.
             r.Frames(std::max(1, static_cast<int>(std::ceil(Number(t[2]) * 60.0 - 1e-6))));
             r.engine_->input().SetButton(t[1].text, false);
             r.Frames(1);
             return std::nullopt;
         }},
        {"axis NAME V", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             // Runs no frame of its own, so several axes can be set for the same frame; a later
             // line has to run the frames in which they count.
             r.engine_->input().SetAxis(t[1].text, static_cast<float>(Number(t[2])));
             return std::nullopt;
         }},
        // What a recording writes: one call into the input layer, no frames run.
        {"input button BUTTON down|up", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             r.engine_->input().SetButton(t[2].text, t[3].text == "down");
             return std::nullopt;
         }},
        {"input axis NAME V", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             r.engine_->input().SetAxis(t[2].text, static_cast<float>(Number(t[3])));
             return std::nullopt;
         }},
        {"input pointer down|move|up X Y", Phase::Game, false, pointer},
        {"input look X Y", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             r.engine_->input().AddLook({static_cast<float>(Number(t[2])), static_cast<float>(Number(t[3]))});
             return std::nullopt;
         }},
        {"input touches TOUCHES", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             // The list is one token of JSON, such as [[0,10,20,1]]. All entries are checked while
             // a local list is filled, so a bad one leaves the engine's touches unchanged. An
             // empty list is valid and means no fingers down.
             auto j = ParseJson(t[2].text);
             std::vector<Input::Touch> touches;
             if (!j || !j->is_array()) return Fail{"input touches takes a list of [id, x, y, phase]", 2};
             for (auto& e : *j) {
                 if (!e.is_array() || e.size() != 4 || !e[0].is_number() || !e[1].is_number() ||
                     !e[2].is_number() || !e[3].is_number() || e[3].get<int>() < 0 || e[3].get<int>() > 3)
                     return Fail{"input touches takes a list of [id, x, y, phase]", 2};
                 // The phase is cast to an enum, so the test above limits it to 0..3 first.
                 touches.push_back({e[0].get<int>(), {e[1].get<float>(), e[2].get<float>()},
                                    static_cast<Input::Touch::Phase>(e[3].get<int>())});
             }
             r.engine_->input().SetTouches(std::move(touches));
             return std::nullopt;
         }},
        {"look X Y Z", Phase::Game, true, look},
        {"look SELECTOR", Phase::Game, true, look},
        {"goto SELECTOR", Phase::Game, true, look},
        {"call SELECTOR Component.Operation [ARGS...]", Phase::Game, true,
         [](Runner& r, const T& t) -> F {
             Engine& eng = *r.engine_;
             auto dot = t[2].text.find('.');
             std::string type = t[2].text.substr(0, dot), opName = t[2].text.substr(dot + 1);
             GameObject* go;
             // Takes the first match whether or not it is active, unlike tap and look. A missing
             // object is no failure for SelectFirst, hence the separate null test.
             if (auto f = r.SelectFirst(t[1].text, go)) return f;
             if (!go) return Fail{"expected an object matching " + t[1].text + ", found none", 1};
             Component* c = go->GetComponentByName(type);
             if (!c) return Fail{"expected a " + type + " on " + go->Path() + ", found none", 1};
             auto* op = eng.types().Find(type, opName);
             if (!op) return Fail{type + " has no operation " + opName, 1};
             std::vector<Json> args;
             for (size_t i = 3; i < t.size(); ++i) args.push_back(ValueOf(t[i]));
             std::string err;
             // An operation can fail in two ways, by filling err or by throwing. Both end as one
             // failure of this line, so an exception does not leave the runner and skip the
             // recording and shutdown steps.
             try {
                 op->invoke(*c, args, r.Resolver(), err);
             } catch (const std::exception& ex) {
                 err = ex.what();
             }
             if (!err.empty()) return Fail{type + "." + opName + ": " + err, 1};
             return std::nullopt;
         }},
        {"set SELECTOR Component/POINTER VALUE", Phase::Game, true,
         [](Runner& r, const T& t) -> F {
             auto slash = t[2].text.find('/');
             // Splits Health/stats/hp into the type Health and the pointer /stats/hp, slash kept.
             // The next slash is then at 6, which makes stats the field and /hp the place inside
             // it.
             std::string type = t[2].text.substr(0, slash), pointer = t[2].text.substr(slash);
             GameObject* go;
             if (auto f = r.SelectFirst(t[1].text, go)) return f;
             if (!go) return Fail{"expected an object matching " + t[1].text + ", found none", 1};
             Component* c = go->GetComponentByName(type);
             if (!c) return Fail{"expected a " + type + " on " + go->Path() + ", found none", 1};
             auto second = pointer.find('/', 1);
             std::string field = pointer.substr(1, second == std::string::npos ? std::string::npos : second - 1);
             auto cur = c->GetField(field);
             if (!cur) return Fail{type + " has no field " + field, 1};
             Json value = ValueOf(t[3]);
             // SetField takes a whole field, so a nested value is written by changing a copy of
             // the field's current value and storing all of it. A pointer that does not fit the
             // value's shape throws and is reported before anything is stored.
             if (second != std::string::npos) {
                 try {
                     (*cur)[Json::json_pointer(pointer.substr(second))] = value;
                 } catch (const std::exception& ex) {
                     return Fail{"cannot set " + pointer + ": " + ex.what(), 1};
                 }
                 value = *cur;
             }
             if (!c->SetField(field, value, r.Resolver()))
                 return Fail{"cannot set " + type + pointer + " to " + Show(ValueOf(t[3])), 1};
             return std::nullopt;
         }},
        {"expect CHECK...", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             bool held = false;
             return r.Check(t, 1, held);
         }},
        {"hash", Phase::Game, true,
         [](Runner& r, const T&) -> F {
             *r.out_ << "hash " << Digest(*r.engine_) << "\n";
             return std::nullopt;
         }},
        {"dump [SELECTOR]", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             // A std::function lets the lambda call itself for the children. The default tag and
             // empty component or child lists are left out to keep the output short, and the
             // result is a list even when a selector names a single object.
             std::function<Json(GameObject&)> tree = [&](GameObject& g) {
                 Json o = Json::object();
                 o["name"] = g.name();
                 o["active"] = g.activeSelf();
                 if (g.tag != "Untagged") o["tag"] = g.tag;
                 Json comps = Json::object();
                 for (auto& c : g.components()) comps[std::string(c->TypeName())] = c->Reflect();
                 if (!comps.empty()) o["components"] = comps;
                 Json kids = Json::array();
                 for (auto& ch : g.children()) kids.push_back(tree(*ch));
                 if (!kids.empty()) o["children"] = kids;
                 return o;
             };
             Json result = Json::array();
             if (t.size() == 2) {
                 GameObject* go;
                 if (auto f = r.SelectFirst(t[1].text, go)) return f;
                 if (!go) return Fail{"expected an object matching " + t[1].text + ", found none", 1};
                 result.push_back(tree(*go));
             } else {
                 for (auto& s : r.engine_->world().scenes())
                     for (auto& root : s->roots) result.push_back(tree(*root));
             }
             *r.out_ << result.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
             return std::nullopt;
         }},
        {"screenshot FILE", Phase::Game, false,
         [](Runner& r, const T& t) -> F {
             if (!r.host_.screenshot) return Fail{"screenshot works in window mode only", 1};
             std::string err;
             if (!r.host_.screenshot(*r.engine_, t[1].text, err)) return Fail{err, 1};
             return std::nullopt;
         }},
    };
    return table;
}

// ---------------------------------------------------------------- runner

Runner::Runner(Host host, std::ostream& out, std::ostream& err)
    : host_(std::move(host)), out_(&out), err_(&err) {}

Runner::~Runner() { Shutdown(); }

// The order matters: the recorder writes its outstanding frames and the host cleans up while the
// engine still exists, and only then is it shut down and freed. Without an engine this returns at
// once, so the destructor can follow an earlier call. Clearing started_ makes the next game
// command boot afresh.
void Runner::Shutdown() {
    if (!engine_) return;
    if (rec_) rec_->Detach();
    if (host_.shutdown) host_.shutdown(*engine_);
    engine_->Shutdown();
    engine_.reset();
    started_ = false;
}

std::optional<glm::vec2> Runner::ScreenPointOf(Engine& eng, GameObject& go) const {
    // The host's answer comes first, so it can place objects the engine has no rectangle for. An
    // empty result tells the caller that this is not a UI element.
    if (host_.screenPointOf)
        if (auto p = host_.screenPointOf(eng, go)) return p;
    if (auto* rt = go.GetComponent<ui::RectTransform>()) return rt->screenRect().center();
    return std::nullopt;
}

ReadContext Runner::Resolver() {
    ReadContext ctx;
    // Lets values passed to call and set name objects by selector, in which case the first match
    // is used. No match or a bad selector gives null. The lambda holds this and reads engine_ when
    // it is called, so the context must not outlive the runner.
    ctx.resolve = [this](std::string_view p) -> std::shared_ptr<Object> {
        auto r = Select(*engine_, std::string(p), host_);
        return r.matches.empty() ? nullptr : r.matches.front()->shared_from_this();
    };
    return ctx;
}

// A malformed selector is a failure and leaves out untouched; no match is a success with out set
// to null. Callers have to test the pointer themselves or use NeedActive.
std::optional<Runner::Fail> Runner::SelectFirst(const std::string& sel, GameObject*& out) {
    auto r = Select(*engine_, sel, host_);
    if (!r.error.empty()) return Fail{r.error, 2};
    out = r.matches.empty() ? nullptr : r.matches.front();
    return std::nullopt;
}

std::optional<Runner::Fail> Runner::NeedActive(const std::string& sel, GameObject*& out) {
    if (auto f = SelectFirst(sel, out)) return f;
    // Only the first match is looked at. If it is inactive the line fails, even when a later match
    // would do.
    if (!out || !out->activeInHierarchy())
        return Fail{"expected an active object matching " + sel + ", found none", 1};
    return std::nullopt;
}

bool Runner::EnsureEngine() {
    if (engine_) return true;
    engine_ = host_.makeEngine ? host_.makeEngine() : std::make_unique<Engine>(EngineConfig{});
    if (!engine_) return false;
    // The remembered settings go onto each engine made, which covers the first as well as those
    // after a restart. This happens before boot, so the game's start-up code already runs with the
    // chosen seed, clock and screen size.
    if (seed_) engine_->random().Seed(*seed_);
    if (clock_) {
        engine_->app().pinnedClock = std::chrono::system_clock::from_time_t(*clock_);
        engine_->app().pinnedSeconds = 0.0;
    }
    if (screen_) {
        engine_->screen().width = screen_->x;
        engine_->screen().height = screen_->y;
    }
    if (rec_) {
        // The saves the run starts from, so the replay (on a fresh folder) starts there too.
        if (!savesWritten_) rec_->WriteStore(engine_->settings());
        // Kept for the life of the runner, so an engine made by a restart does not write the saves
        // again in the middle of the recording.
        savesWritten_ = true;
        rec_->Attach(*engine_);
    }
    return true;
}

bool Runner::EnsureStarted() {
    if (!EnsureEngine()) return false;
    if (started_) return true;
    // A game started by the first command that needs one is written as a `start`.
    const bool record = rec_ && !rec_->paused();
    // A start or restart command has already written its own line and paused the recorder, which
    // makes record false here. Without that test the recording would start the game twice.
    if (record) {
        rec_->Write("start");
        rec_->Pause(true);
    }
    // Overrides are put in place before boot, so assets loaded while booting already see them. The
    // list is kept, so a restart applies it again.
    for (auto& [type, pv] : assetOverrides_) engine_->resources().AddAssetOverride(type, pv.first, pv.second);
    if (host_.boot) host_.boot(*engine_);
    started_ = true;
    if (auto f = CheckCalls()) {
        if (record) rec_->Pause(false);
        bootFailure_ = f;
        return false;
    }
    // One frame belongs to starting, so the first command meets a game that has run once. A
    // replayed start runs it too, which is why Mark counts it as written and no extra "frames 1"
    // appears.
    Frames(1);
    if (record) {
        rec_->Mark();
        rec_->Pause(false);
    }
    return true;
}

Runner::Fail Runner::StartFailure() {
    // Hands over the specific reason and clears it, so a later failure is not explained by an old
    // one. Without a stored reason, as when no engine could be made, the general message is used.
    if (bootFailure_) return *std::exchange(bootFailure_, std::nullopt);
    return Fail{"the game could not start", 1};
}

std::optional<Runner::Fail> Runner::CheckCalls() {
    // Runs once for each Run, on the first start, and not again after a restart. Outside Run there
    // is no script to look at.
    if (callsChecked_ || !script_) return std::nullopt;
    callsChecked_ = true;
    for (auto& l : *script_) {
        const auto& t = l.tokens;
        // Run has matched all lines against the table by now, so a call line has at least three
        // tokens and a dot inside the third.
        if (t[0].text != "call") continue;
        auto dot = t[2].text.find('.');
        std::string type = t[2].text.substr(0, dot), opName = t[2].text.substr(dot + 1);
        auto* op = engine_->types().Find(type, opName);
        // The message carries the number of the call line, which may be far below the line that
        // triggered the start. Run sees the "line " prefix and adds no second one.
        auto at = [&](std::string m) { return Fail{"line " + std::to_string(l.number) + ": " + std::move(m), 1}; };
        if (!op) return at(type + " has no operation " + opName);
        // The first three tokens are the command, the selector and the operation. "call /Door
        // Door.Open 2 true" has five, so two arguments are compared with what the operation takes.
        const size_t argc = t.size() - 3;
        if (argc != op->kinds.size())
            return at(type + "." + opName + ": takes " + std::to_string(op->kinds.size()) +
                      " argument(s), got " + std::to_string(argc));
        for (size_t i = 0; i < argc; ++i) {
            const Json v = ValueOf(t[3 + i]);
            const ArgKind k = op->kinds[i];
            // A Bool argument also accepts a whole number such as 1 or 0. Kinds other than Number
            // and Bool are let through here and left to the operation itself.
            const bool ok = k == ArgKind::Number ? v.is_number()
                            : k == ArgKind::Bool ? v.is_boolean() || v.is_number_integer()
                                                 : true;
            if (!ok)
                return at(type + "." + opName + ": argument " + std::to_string(i + 1) + " (" + Show(v) +
                          ") has the wrong type");
        }
    }
    return std::nullopt;
}

void Runner::Frames(int n) {
    // The engine is tested before each frame, so this does nothing without one. A count of 0 or
    // less runs no frames.
    for (int i = 0; i < n && engine_; ++i) {
        engine_->Frame(kFrame);
        if (trace_) Trace();
    }
}

void Runner::Trace() {
    const int64_t frame = engine_->time().frameCount;
    Json state = StateOf(*engine_, true);
    // The digest comes from the same state that may be written below, so the two cannot disagree.
    // It has to be taken before the state is moved into the line. Earlier frames carry the digest
    // alone, which keeps a long trace small until the frame of interest.
    Json line = {{"frame", frame}, {"digest", DigestOf(state)}};
    if (frame >= traceStateFrom_) line["state"] = std::move(state);
    *trace_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

int Runner::RunFile(const std::string& path) {
    // Binary mode hands the bytes over unchanged on each platform. The carriage returns of Windows
    // line ends count as blanks in the tokenizer.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *err_ << "cannot read script " << path << "\n";
        return 2;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::vector<Line> lines;
    std::string error;
    if (!Parse(ss.str(), lines, error)) {
        *err_ << error << "\n";
        return 2;
    }
    return Run(lines);
}

// Returns the first form the line fits, or null with the most helpful error: first a fault inside
// a check, then a number out of range, then the usage of the forms the line seems to mean, then
// all forms of that name. The error pointer may be null when the caller wants just the match.
const Runner::Command* Runner::Find(const Line& l, std::string* error) {
    const auto& t = l.tokens;
    std::string usages, meant, range;
    for (auto& c : Commands()) {
        auto words = Words(c.form);
        if (words[0] != t[0].text) continue;
        std::pair<size_t, size_t> rest{0, 0};
        if (Matches(words, t, 1, &rest)) {
            if (c.form.find("CHECK...") != std::string_view::npos)
                if (auto e = CheckForm(t, rest.first, rest.second)) {
                    // The outer form fits but the check inside it does not. The check's own
                    // message is given at once, since the usage of expect or waitfor would not
                    // show what is wrong.
                    if (error) *error = *e;
                    return nullptr;
                }
            return &c;
        }
        usages += (usages.empty() ? "" : " | ") + std::string(c.form);
        // A number beyond its placeholder's range says so rather than the usage.
        if (range.empty() && words.size() == t.size())
            for (size_t i = 1; i < t.size() && range.empty(); ++i)
                if (auto e = OutOfRange(words[i], t[i])) range = *e;
        // A form whose leading literal the line has is the one it meant.
        if (words.size() > 1 && t.size() > 1 && std::islower(static_cast<unsigned char>(words[1][0])) &&
            Fits(words[1], t[1]))
            meant += (meant.empty() ? "" : " | ") + std::string(c.form);
    }
    // Narrows the usage to the forms whose second word the line already has. "input axis" without
    // a value shows the axis form alone, not all the input forms.
    if (!meant.empty()) usages = meant;
    if (error && !range.empty()) {
        *error = range;
        return nullptr;
    }
    if (error)
        *error = usages.empty() ? "unknown command \"" + t[0].text + "\"" : "usage: " + usages;
    return nullptr;
}

// Checks the whole script, then runs it line by line. The result is 0 when all lines passed,
// otherwise the code of the first failure. A form error returns before any line runs or an engine
// is made for the script.
int Runner::Run(const std::vector<Line>& lines) {
    // Every line is checked against the table first, so a typo on line 90 fails at once.
    for (auto& l : lines) {
        std::string error;
        if (!Find(l, &error)) {
            *err_ << "line " << l.number << ": " << error << "\n";
            return 2;
        }
    }
    // CheckCalls reads the script through this pointer when the game starts. It refers to the
    // caller's list, so it is cleared again before returning.
    script_ = &lines;
    callsChecked_ = false;
    int code = 0;
    for (auto& l : lines) {
        auto f = Exec(l);
        if (f) {
            if (!f->message.starts_with("line ")) f->message = "line " + std::to_string(l.number) + ": " + f->message;
            *err_ << f->message << "\n";
            code = f->code;
            break;
        }
    }
    // Comes before Shutdown because the closing digest needs a live engine. It also runs after a
    // failed line, so a recording of a broken run still ends with the state it reached.
    if (rec_ && engine_ && started_) rec_->Finish(*engine_);
    script_ = nullptr;
    Shutdown();
    return code;
}

std::optional<Runner::Fail> Runner::Exec(const Line& l) {
    const Command* c = Find(l, nullptr);
    if (!c) return Fail{"unknown command \"" + l.tokens[0].text + "\"", 2};
    switch (c->phase) {
        case Phase::Any: break;
        case Phase::BeforeStart:
            if (started_) return Fail{l.tokens[0].text + " is allowed only before start", 2};
            // A command allowed only before the start still needs an engine to act on, so it goes
            // on to the engine case. Phase Any asks for nothing, which lets print run without
            // creating one.
            [[fallthrough]];
        case Phase::Engine:
            if (!EnsureEngine()) return Fail{"no engine", 1};
            break;
        case Phase::Game:
            if (!EnsureStarted()) return StartFailure();
            break;
    }
    const bool record = rec_ && c->recorded;
    // The saves go first in a recording: they are written when the engine is made.
    if (record && !EnsureEngine()) return Fail{"no engine", 1};
    if (record) {
        // Written before the command runs, since Write first puts down the frames run so far and
        // the line has to follow them. The pause then keeps input fed by the command out of the
        // recording.
        rec_->Write(LineText(l));
        rec_->Pause(true);
    }
    auto f = c->run(*this, l.tokens);
    if (record) {
        // Counts the frames the command ran as already in the script. A look runs one frame, and
        // without this a "frames 1" would follow it and the replay would run two. This happens on
        // failure too, so the recorder is not left paused.
        rec_->Mark();
        rec_->Pause(false);
    }
    return f;
}

// The parameter first is the index of the check's name: 1 for expect, 0 for the trimmed tokens of
// waitfor. On success held is true and no failure comes back. A check that does not hold gives
// code 1 and a malformed one code 2, which is how waitfor tells them apart.
std::optional<Runner::Fail> Runner::Check(const std::vector<Token>& t, size_t first, bool& held) {
    held = false;
    auto usage = [&](const char* u) { return Fail{std::string("usage: expect ") + u, 2}; };
    if (first >= t.size()) return usage("KIND ...");
    Engine& eng = *engine_;
    const std::string& kind = t[first].text;
    size_t argc = t.size() - first - 1;
    auto arg = [&](size_t i) -> const Token& { return t[first + i]; };
    auto result = [&](bool ok, std::string expected, std::string found) -> std::optional<Fail> {
        held = ok;
        if (ok) return std::nullopt;
        return Fail{"expected " + expected + ", found " + found, 1};
    };
    auto select = [&](const std::string& sel, SelectorResult& r) -> std::optional<Fail> {
        r = Select(eng, sel, host_);
        if (!r.error.empty()) return Fail{r.error, 2};
        return std::nullopt;
    };

    if (kind == "active" || kind == "inactive") {
        if (argc != 1) return usage("active|inactive SELECTOR");
        SelectorResult r;
        if (auto f = select(arg(1).text, r)) return f;
        bool any = false;
        for (auto* g : r.matches) any = any || g->activeInHierarchy();
        if (kind == "active") return result(any, "an active object matching " + arg(1).text, "none");
        // Inactive passes when nothing matches at all as well as when all matches are inactive.
        // The name form lists active objects only, so for it an empty list is the passing case.
        return result(!any, "no active object matching " + arg(1).text, r.matches.empty() ? "none" : r.matches.front()->Path());
    }
    if (kind == "count") {
        double n;
        if (argc != 2 || !ParseNumber(arg(2), n)) return usage("count SELECTOR N");
        SelectorResult r;
        auto sel = arg(1).text;
        // Count every active match, not just the first.
        r = Select(eng, sel, host_);
        if (!r.error.empty()) return Fail{r.error, 2};
        int c = 0;
        for (auto* g : r.matches) c += g->activeInHierarchy() ? 1 : 0;
        return result(c == static_cast<int>(n), arg(2).text + " active matches of " + sel, std::to_string(c));
    }
    if (kind == "text") {
        if (argc != 2) return usage("text SELECTOR \"T\"");
        SelectorResult r;
        if (auto f = select(arg(1).text, r)) return f;
        if (r.matches.empty()) return result(false, "a label on " + arg(1).text, "no such object");
        auto txt = LabelOnOrBelow(*r.matches.front(), host_.labelType);
        if (!txt) return result(false, "a label on " + arg(1).text, "no label");
        return result(*txt == arg(2).text, "\"" + arg(2).text + "\"", "\"" + *txt + "\"");
    }
    if (kind == "message" || kind == "nomessage") {
        if (!host_.messageText) return Fail{"expect message needs the message box, which this game does not register", 1};
        auto m = host_.messageText(eng);
        if (kind == "nomessage") {
            if (argc != 0) return usage("nomessage");
            return result(!m, "no message", m ? "\"" + *m + "\"" : "");
        }
        if (argc != 1) return usage("message \"T\"");
        return result(m && *m == arg(1).text, "message \"" + arg(1).text + "\"", m ? "\"" + *m + "\"" : "no message");
    }
    if (kind == "field") {
        if (argc != 3) return usage("field SELECTOR Component/POINTER VALUE");
        auto spec = arg(2).text;
        auto slash = spec.find('/');
        if (slash == std::string::npos) return usage("field SELECTOR Component/POINTER VALUE");
        std::string type = spec.substr(0, slash), pointer = spec.substr(slash);
        SelectorResult r;
        if (auto f = select(arg(1).text, r)) return f;
        if (r.matches.empty()) return result(false, "an object matching " + arg(1).text, "none");
        Component* c = r.matches.front()->GetComponentByName(type);
        if (!c) return result(false, "a " + type + " on " + r.matches.front()->Path(), "none");
        Json j = c->Reflect();
        Json expected = ValueOf(arg(3));
        try {
            auto jp = Json::json_pointer(pointer);
            // A missing field is an ordinary failed check with code 1, so a wait may go on until
            // it appears. A pointer that is not valid syntax throws and gives code 2 instead.
            if (!j.contains(jp)) return result(false, type + pointer + " = " + Show(expected), "no such field");
            const Json& found = j.at(jp);
            return result(ValuesMatch(found, expected), type + pointer + " = " + Show(expected), Show(found));
        } catch (const std::exception& ex) {
            return Fail{std::string("bad JSON pointer ") + pointer + ": " + ex.what(), 2};
        }
    }
    if (kind == "store" || kind == "nostore") {
        auto& s = eng.settings();
        if (kind == "nostore") {
            if (argc != 1) return usage("nostore KEY");
            return result(!s.HasKey(arg(1).text), "no stored " + arg(1).text, "one");
        }
        if (argc != 2) return usage("store KEY VALUE");
        const auto& key = arg(1).text;
        Json expected = ValueOf(arg(2));
        // The stored type decides the comparison. Numbers go through ValuesMatch, so 3 matches a
        // stored float of 3. A stored string is compared with the token's raw text, so an unquoted
        // 5 matches the string 5.
        switch (s.TypeOf(key)) {
            case SettingsStore::Type::None:
                return result(false, key + " = " + arg(2).text, "no such key");
            case SettingsStore::Type::Int:
                return result(ValuesMatch(Json(s.GetInt(key)), expected), key + " = " + Show(expected), std::to_string(s.GetInt(key)));
            case SettingsStore::Type::Float:
                return result(ValuesMatch(Json(s.GetFloat(key)), expected), key + " = " + Show(expected), Show(Json(s.GetFloat(key))));
            case SettingsStore::Type::String: {
                auto v = s.GetString(key);
                return result(v == arg(2).text, key + " = \"" + arg(2).text + "\"", "\"" + v + "\"");
            }
        }
        return std::nullopt;
    }
    if (kind == "json") {
        if (argc != 3) return usage("json KEY POINTER VALUE");
        auto text = eng.settings().GetString(arg(1).text, "");
        auto j = ParseJson(text);
        // Text that does not parse is a failed check, not a script error, and the message quotes
        // no more than 80 bytes of it so that a large save does not flood the output.
        if (!j) return result(false, arg(1).text + " to hold JSON", "\"" + text.substr(0, 80) + "\"");
        Json expected = ValueOf(arg(3));
        try {
            auto jp = Json::json_pointer(arg(2).text);
            if (!j->contains(jp)) return result(false, arg(1).text + arg(2).text + " = " + Show(expected), "nothing there");
            return result(ValuesMatch(j->at(jp), expected), arg(1).text + arg(2).text + " = " + Show(expected), Show(j->at(jp)));
        } catch (const std::exception& ex) {
            return Fail{std::string("bad JSON pointer: ") + ex.what(), 2};
        }
    }
    if (kind == "log" || kind == "nolog") {
        if (argc != 1) return usage("log|nolog \"SUB\"");
        bool has = eng.log().Contains(arg(1).text);
        if (kind == "log") return result(has, "a log line containing \"" + arg(1).text + "\"", "none");
        return result(!has, "no log line containing \"" + arg(1).text + "\"", "one");
    }
    if (kind == "event" || kind == "noevent" || kind == "events") {
        if (!host_.analyticsEvents) return Fail{"expect event needs analytics, which this game does not register", 1};
        auto evs = host_.analyticsEvents(eng);
        int n = 0;
        if (argc < 1) return usage("event \"E\"");
        // Names are compared in full. The count covers the whole list the host returns, so an
        // event sent earlier in the run still satisfies the check if the host keeps it.
        for (auto& e : evs) n += e == arg(1).text ? 1 : 0;
        if (kind == "event") return result(argc == 1 && n > 0, "event " + arg(1).text, "none");
        if (kind == "noevent") return result(argc == 1 && n == 0, "no event " + arg(1).text, std::to_string(n));
        double want;
        if (argc != 2 || !ParseNumber(arg(2), want)) return usage("events \"E\" N");
        return result(n == static_cast<int>(want), arg(2).text + " events " + arg(1).text, std::to_string(n));
    }
    if (kind == "sound" || kind == "sounds") {
        if (argc < 1) return usage("sound CLIP");
        int n = eng.audio().CountOneShots(arg(1).text);
        if (kind == "sound") return result(argc == 1 && n > 0, "sound " + arg(1).text, "none played");
        double want;
        if (argc != 2 || !ParseNumber(arg(2), want)) return usage("sounds CLIP N");
        return result(n == static_cast<int>(want), arg(2).text + " plays of " + arg(1).text, std::to_string(n));
    }
    if (kind == "scene") {
        double n;
        if (argc != 1 || !ParseNumber(arg(1), n)) return usage("scene N");
        int cur = eng.world().activeSceneIndex();
        return result(cur == static_cast<int>(n), "scene " + arg(1).text, std::to_string(cur));
    }
    if (kind == "hash") {
        if (argc != 1) return usage("hash DIGEST");
        // Computed once and used for both the comparison and the message, so a failure shows the
        // present digest as the found value.
        const std::string d = Digest(eng);
        return result(d == arg(1).text, "hash " + arg(1).text, d);
    }
    // CheckForm turns unknown names away before a script runs, so a new check needs both an entry
    // in kChecks and a branch in this function; with just the entry it would end here.
    return Fail{"unknown check \"" + kind + "\"", 2};
}

}  // namespace engine::script
