#include "platform/engine/script/ScriptRunner.h"

#include "platform/engine/Camera.h"
#include "platform/engine/ui/UiRect.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

namespace engine::script {

// ---------------------------------------------------------------- parsing

bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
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
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                error = "quoted text must be followed by a blank";
                return false;
            }
        } else {
            // A text selector carries its own quoted text, blanks included: text:"Add one"#2.
            if (line.substr(i).starts_with("text:\"")) {
                size_t j = i + 6;
                while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
                if (j >= line.size()) {
                    error = "unterminated quoted text in selector";
                    return false;
                }
                t.text.append(line.substr(i, j + 1 - i));
                i = j + 1;
            }
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool Parse(std::string_view text, std::vector<Line>& out, std::string& error) {
    out.clear();
    int n = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        auto raw = text.substr(start, end - start);
        ++n;
        start = end + 1;
        size_t first = raw.find_first_not_of(" \t\r");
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
                l.tokens[i - 1].text += " >> " + l.tokens[i + 1].text;
                l.tokens.erase(l.tokens.begin() + i, l.tokens.begin() + i + 2);
                --i;
            }
        out.push_back(std::move(l));
        if (end == text.size()) break;
    }
    return true;
}

Json ValueOf(const Token& t) {
    if (t.quoted) return Json(t.text);
    if (auto j = ParseJson(t.text)) return *j;
    return Json(t.text);
}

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
        if (found.size() != expected.size()) return false;
        for (auto& [k, v] : expected.items()) {
            auto it = found.find(k);
            if (it == found.end() || !ValuesMatch(*it, v)) return false;
        }
        return true;
    }
    return false;
}

static std::string Show(const Json& j) { return j.dump(); }

// ---------------------------------------------------------------- selectors

namespace {

void Collect(GameObject& g, bool includeInactive, const std::function<void(GameObject&)>& fn) {
    if (!includeInactive && !g.activeInHierarchy()) return;
    fn(g);
    for (auto& ch : std::vector<std::shared_ptr<GameObject>>(g.children())) Collect(*ch, includeInactive, fn);
}

// Visits candidates: below each scope object (excluding it), or the whole world.
void ForEachCandidate(Engine& eng, const std::vector<GameObject*>& scope, bool includeInactive,
                      const std::function<void(GameObject&)>& fn) {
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

// The label on the object, or the first active label below it.
std::optional<std::string> LabelOnOrBelow(GameObject& g, const std::string& labelType) {
    std::optional<std::string> found;
    Collect(g, false, [&](GameObject& x) {
        if (!found) found = LabelText(x, labelType);
    });
    if (!found && !g.activeInHierarchy()) found = LabelText(g, labelType);
    return found;
}

SelectorResult SelectOne(Engine& eng, std::string sel, const std::vector<GameObject*>& scope,
                         const Host& host) {
    SelectorResult r;
    int nth = 0;
    if (auto hash = sel.rfind('#'); hash != std::string::npos && hash + 1 < sel.size() &&
                                    sel.find_first_not_of("0123456789", hash + 1) == std::string::npos &&
                                    sel.rfind("text:", 0) != 0) {
        nth = std::stoi(sel.substr(hash + 1));
        sel = sel.substr(0, hash);
    } else if (sel.rfind("text:", 0) == 0) {
        // text:"..."#N : the count follows the closing quote.
        auto close = sel.rfind('"');
        auto hash = sel.rfind('#');
        if (hash != std::string::npos && close != std::string::npos && hash > close &&
            hash + 1 < sel.size() && sel.find_first_not_of("0123456789", hash + 1) == std::string::npos) {
            nth = std::stoi(sel.substr(hash + 1));
            sel = sel.substr(0, hash);
        }
    }
    std::vector<GameObject*> all;
    if (sel.empty()) {
        r.error = "empty selector";
        return r;
    }
    if (sel[0] == '/') {
        if (scope.empty()) {
            if (auto* g = eng.world().FindPath(sel)) all.push_back(g);
        } else {
            for (auto* s : scope)
                if (auto* g = s->Find(sel.substr(1))) all.push_back(g);
        }
    } else if (sel.rfind("text:", 0) == 0) {
        std::string want = sel.substr(5);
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
            if (!g.GetComponentByName(host.buttonType)) return;
            if (auto t = LabelOnOrBelow(g, host.labelType); t && *t == want) all.push_back(&g);
        });
    } else if (sel.rfind("type:", 0) == 0) {
        std::string spec = sel.substr(5);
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
                if (rb == std::string::npos || rb != field.size() - 1) {
                    r.error = "bad list index in selector " + sel;
                    return r;
                }
                try {
                    index = std::stoi(field.substr(lb + 1, rb - lb - 1));
                } catch (...) {
                    r.error = "bad list index in selector " + sel;
                    return r;
                }
                field = field.substr(0, lb);
            }
            Component* comp = nullptr;
            ForEachCandidate(eng, scope, true, [&](GameObject& g) {
                if (!comp) comp = g.GetComponentByName(type);
            });
            if (comp) {
                auto v = comp->GetField(field);
                if (v && index >= 0) v = (v->is_array() && index < static_cast<int>(v->size()))
                                             ? std::optional<Json>((*v)[index])
                                             : std::nullopt;
                if (v && v->is_string())
                    if (auto* g = eng.world().FindPath(v->get<std::string>())) all.push_back(g);
            }
        }
    } else {
        ForEachCandidate(eng, scope, false, [&](GameObject& g) {
            if (g.name() == sel) all.push_back(&g);
        });
    }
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

SelectorResult Select(Engine& eng, const std::string& selector, const Host& host) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        auto p = selector.find(">>", start);
        auto part = selector.substr(start, p == std::string::npos ? std::string::npos : p - start);
        auto a = part.find_first_not_of(' '), b = part.find_last_not_of(' ');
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
            if (r.matches.empty()) return r;
            scope = {r.matches.front()};
        }
    }
    return r;
}

// ---------------------------------------------------------------- runner

Runner::Runner(Host host, std::ostream& out, std::ostream& err)
    : host_(std::move(host)), out_(&out), err_(&err) {}

Runner::~Runner() { Shutdown(); }

void Runner::Shutdown() {
    if (!engine_) return;
    if (host_.shutdown) host_.shutdown(*engine_);
    engine_->Shutdown();
    engine_.reset();
    started_ = false;
}

std::optional<glm::vec2> Runner::ScreenPointOf(Engine& eng, GameObject& go) const {
    if (host_.screenPointOf)
        if (auto p = host_.screenPointOf(eng, go)) return p;
    if (auto* rt = go.GetComponent<ui::RectTransform>()) return rt->screenRect().center();
    return std::nullopt;
}

bool Runner::EnsureEngine() {
    if (engine_) return true;
    engine_ = host_.makeEngine ? host_.makeEngine() : std::make_unique<Engine>(EngineConfig{});
    return engine_ != nullptr;
}

bool Runner::EnsureStarted() {
    if (!EnsureEngine()) return false;
    if (started_) return true;
    for (auto& [type, pv] : assetOverrides_) engine_->resources().AddAssetOverride(type, pv.first, pv.second);
    if (host_.boot) host_.boot(*engine_);
    started_ = true;
    Frames(1);
    return true;
}

void Runner::Frames(int n) {
    for (int i = 0; i < n && engine_; ++i) engine_->Frame(kFrame);
}

int Runner::RunFile(const std::string& path) {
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

namespace {

const std::vector<std::string> kCommands = {
    "start", "restart", "store", "ads", "network", "asset", "frames", "wait", "waitfor", "tap",
    "pointer", "drag", "press", "hold", "axis", "key", "back", "look", "goto", "call", "set",
    "expect", "dump", "print", "screenshot"};

bool ParseNumber(const Token& t, double& v) {
    if (t.quoted) return false;
    auto j = ParseJson(t.text);
    if (!j || !j->is_number()) return false;
    v = j->get<double>();
    return true;
}

}  // namespace

int Runner::Run(const std::vector<Line>& lines) {
    // Check every command name first, so a typo late in a script fails before anything runs.
    for (auto& l : lines) {
        auto& cmd = l.tokens[0].text;
        if (std::find(kCommands.begin(), kCommands.end(), cmd) == kCommands.end()) {
            *err_ << "line " << l.number << ": unknown command \"" << cmd << "\"\n";
            return 2;
        }
    }
    for (auto& l : lines) {
        auto f = Exec(l);
        if (f) {
            *err_ << "line " << l.number << ": " << f->message << "\n";
            Shutdown();
            return f->code;
        }
    }
    Shutdown();
    return 0;
}

std::optional<Runner::Fail> Runner::Exec(const Line& l) {
    const auto& t = l.tokens;
    const std::string& cmd = t[0].text;
    auto usage = [&](const char* u) { return Fail{std::string("usage: ") + u, 2}; };
    auto fail = [&](std::string m) { return Fail{std::move(m), 1}; };
    auto argc = t.size() - 1;

    if (cmd == "start") {
        if (started_) return std::nullopt;
        EnsureStarted();
        return std::nullopt;
    }
    if (cmd == "restart") {
        Shutdown();
        EnsureStarted();
        return std::nullopt;
    }
    if (cmd == "asset") {
        if (argc != 3) return usage("asset TYPE POINTER VALUE");
        if (started_) return Fail{"asset is allowed only before start", 2};
        if (t[2].text.empty() || t[2].text[0] != '/') return Fail{"asset POINTER must start with /", 2};
        assetOverrides_.push_back({t[1].text, {t[2].text, ValueOf(t[3])}});
        return std::nullopt;
    }
    if (cmd == "store") {
        if (!EnsureEngine()) return fail("no engine");
        auto& s = engine_->settings();
        if (argc == 2 && t[1].text == "delete") {
            s.DeleteKey(t[2].text);
            return std::nullopt;
        }
        if (argc != 3) return usage("store int|float|text KEY VALUE | store delete KEY");
        const auto& kind = t[1].text;
        double v = 0;
        if (kind == "int") {
            if (!ParseNumber(t[3], v) || v != std::floor(v)) return Fail{"store int needs an integer", 2};
            s.SetInt(t[2].text, static_cast<int>(v));
        } else if (kind == "float") {
            if (!ParseNumber(t[3], v)) return Fail{"store float needs a number", 2};
            s.SetFloat(t[2].text, static_cast<float>(v));
        } else if (kind == "text") {
            s.SetString(t[2].text, t[3].text);
        } else {
            return usage("store int|float|text KEY VALUE | store delete KEY");
        }
        return std::nullopt;
    }
    if (cmd == "network") {
        if (argc != 1 || (t[1].text != "on" && t[1].text != "off")) return usage("network on|off");
        if (!EnsureEngine()) return fail("no engine");
        engine_->app().networkReachable = t[1].text == "on";
        return std::nullopt;
    }
    if (cmd == "ads") {
        static const std::vector<std::string> modes = {"fill", "nofill", "failload", "faildisplay", "reward", "close"};
        if (argc != 1 || std::find(modes.begin(), modes.end(), t[1].text) == modes.end())
            return usage("ads fill|nofill|failload|faildisplay|reward|close");
        bool needsGame = t[1].text == "reward" || t[1].text == "close";
        if (needsGame ? !EnsureStarted() : !EnsureEngine()) return fail("no engine");
        if (!host_.ads) return fail("ads need the ad service, which this build does not have yet");
        std::string err;
        if (!host_.ads(*engine_, t[1].text, err)) return fail(err);
        if (needsGame) Frames(1);
        return std::nullopt;
    }
    if (cmd == "print") {
        if (argc != 1) return usage("print \"T\"");
        *out_ << t[1].text << "\n";
        return std::nullopt;
    }

    // Everything below needs a running game.
    if (!EnsureStarted()) return fail("the game could not start");
    Engine& eng = *engine_;

    auto selectFirst = [&](const std::string& sel, GameObject*& out) -> std::optional<Fail> {
        auto r = Select(eng, sel, host_);
        if (!r.error.empty()) return Fail{r.error, 2};
        out = r.matches.empty() ? nullptr : r.matches.front();
        return std::nullopt;
    };
    auto needActive = [&](const std::string& sel, GameObject*& out) -> std::optional<Fail> {
        if (auto f = selectFirst(sel, out)) return f;
        if (!out || !out->activeInHierarchy()) return fail("expected an active object matching " + sel + ", found none");
        return std::nullopt;
    };

    if (cmd == "frames") {
        double n;
        if (argc != 1 || !ParseNumber(t[1], n) || n < 0) return usage("frames N");
        Frames(static_cast<int>(n));
        return std::nullopt;
    }
    if (cmd == "wait") {
        double s;
        if (argc != 1 || !ParseNumber(t[1], s) || s < 0) return usage("wait SECONDS");
        Frames(std::max(1, static_cast<int>(std::ceil(s * 60.0 - 1e-6))));
        return std::nullopt;
    }
    if (cmd == "waitfor") {
        double timeout;
        if (argc < 3 || !ParseNumber(t.back(), timeout)) return usage("waitfor CHECK... TIMEOUT");
        std::vector<Token> check(t.begin() + 1, t.end() - 1);
        int frames = static_cast<int>(std::ceil(timeout * 60.0));
        for (int i = 0;; ++i) {
            bool held = false;
            if (auto f = Check(check, 0, held, l.number); f && f->code == 2) return f;
            if (held) return std::nullopt;
            if (i >= frames) {
                bool h2 = false;
                auto f = Check(check, 0, h2, l.number);
                return fail("timed out after " + t.back().text + " s: " + (f ? f->message : "check did not hold"));
            }
            Frames(1);
        }
    }
    if (cmd == "tap") {
        if (argc != 1) return usage("tap SELECTOR");
        GameObject* go;
        if (auto f = needActive(t[1].text, go)) return f;
        std::optional<glm::vec2> p = ScreenPointOf(eng, *go);
        if (!p) {
            Camera* cam = Camera::main(eng.world());
            if (!cam) return fail("cannot tap " + t[1].text + ": it is not a UI element and there is no main camera");
            auto s = cam->WorldToScreenPoint(go->transform().position());
            if (s.z <= 0) return fail("cannot tap " + t[1].text + ": it is behind the camera");
            p = glm::vec2(s.x, s.y);
        }
        eng.input().PointerDown(*p);
        eng.input().PointerUp(*p);
        Frames(2);
        return std::nullopt;
    }
    if (cmd == "pointer") {
        double x, y;
        if (argc != 3 || !ParseNumber(t[2], x) || !ParseNumber(t[3], y)) return usage("pointer down|move|up X Y");
        glm::vec2 p(static_cast<float>(x), static_cast<float>(y));
        if (t[1].text == "down")
            eng.input().PointerDown(p);
        else if (t[1].text == "move")
            eng.input().PointerMove(p);
        else if (t[1].text == "up")
            eng.input().PointerUp(p);
        else
            return usage("pointer down|move|up X Y");
        Frames(1);
        return std::nullopt;
    }
    if (cmd == "drag") {
        if (argc != 2) return usage("drag SELECTOR SELECTOR");
        GameObject *a, *b;
        if (auto f = needActive(t[1].text, a)) return f;
        if (auto f = needActive(t[2].text, b)) return f;
        auto pa = ScreenPointOf(eng, *a);
        auto pb = ScreenPointOf(eng, *b);
        if (!pa || !pb) return fail("drag needs two UI elements");
        eng.input().PointerDown(*pa);
        Frames(1);
        for (int i = 1; i <= 6; ++i) {
            eng.input().PointerMove(*pa + (*pb - *pa) * (static_cast<float>(i) / 6.f));
            Frames(1);
        }
        eng.input().PointerUp(*pb);
        Frames(1);
        return std::nullopt;
    }
    if (cmd == "press" || cmd == "key" || cmd == "back") {
        std::string name = cmd == "back" ? "Escape" : (argc == 1 ? t[1].text : "");
        if (name.empty() || (cmd == "back" && argc != 0)) return usage(cmd == "back" ? "back" : "press BUTTON");
        eng.input().SetButton(name, true);
        eng.input().SetButton(name, false);
        Frames(2);
        return std::nullopt;
    }
    if (cmd == "hold") {
        double s;
        if (argc != 2 || !ParseNumber(t[2], s) || s < 0) return usage("hold BUTTON SECONDS");
        eng.input().SetButton(t[1].text, true);
        Frames(std::max(1, static_cast<int>(std::ceil(s * 60.0 - 1e-6))));
        eng.input().SetButton(t[1].text, false);
        Frames(1);
        return std::nullopt;
    }
    if (cmd == "axis") {
        double v;
        if (argc != 2 || !ParseNumber(t[2], v)) return usage("axis NAME VALUE");
        eng.input().SetAxis(t[1].text, static_cast<float>(v));
        return std::nullopt;
    }
    if (cmd == "look" || cmd == "goto") {
        if (cmd == "look" && argc == 3) {
            double x, y, z;
            if (!ParseNumber(t[1], x) || !ParseNumber(t[2], y) || !ParseNumber(t[3], z)) return usage("look X Y Z");
            if (!host_.look) return fail("look needs the player, which this build does not have yet");
            std::string err;
            if (!host_.look(eng, glm::vec3(x, y, z), err)) return fail(err);
            Frames(1);
            return std::nullopt;
        }
        if (argc != 1) return usage(cmd == "look" ? "look SELECTOR | look X Y Z" : "goto SELECTOR");
        GameObject* go;
        if (auto f = needActive(t[1].text, go)) return f;
        std::string err;
        if (cmd == "look") {
            if (!host_.look) return fail("look needs the player, which this build does not have yet");
            if (!host_.look(eng, go->transform().position(), err)) return fail(err);
        } else {
            if (!host_.goTo) return fail("goto needs the player, which this build does not have yet");
            if (!host_.goTo(eng, *go, err)) return fail(err);
        }
        Frames(1);
        return std::nullopt;
    }
    if (cmd == "call") {
        if (argc < 2) return usage("call SELECTOR Component.Operation [ARGS...]");
        auto dot = t[2].text.find('.');
        if (dot == std::string::npos) return usage("call SELECTOR Component.Operation [ARGS...]");
        std::string type = t[2].text.substr(0, dot), opName = t[2].text.substr(dot + 1);
        GameObject* go;
        if (auto f = selectFirst(t[1].text, go)) return f;
        if (!go) return fail("expected an object matching " + t[1].text + ", found none");
        Component* c = go->GetComponentByName(type);
        if (!c) return fail("expected a " + type + " on " + go->Path() + ", found none");
        auto* op = eng.types().Find(type, opName);
        if (!op) return fail(type + " has no operation " + opName);
        std::vector<Json> args;
        for (size_t i = 3; i < t.size(); ++i) args.push_back(ValueOf(t[i]));
        std::string err;
        try {
            op->call(*c, args, err);
        } catch (const std::exception& ex) {
            err = ex.what();
        }
        if (!err.empty()) return fail(type + "." + opName + ": " + err);
        return std::nullopt;
    }
    if (cmd == "set") {
        if (argc != 3) return usage("set SELECTOR Component/POINTER VALUE");
        auto slash = t[2].text.find('/');
        if (slash == std::string::npos || slash + 1 >= t[2].text.size()) return usage("set SELECTOR Component/POINTER VALUE");
        std::string type = t[2].text.substr(0, slash), pointer = t[2].text.substr(slash);
        GameObject* go;
        if (auto f = selectFirst(t[1].text, go)) return f;
        if (!go) return fail("expected an object matching " + t[1].text + ", found none");
        Component* c = go->GetComponentByName(type);
        if (!c) return fail("expected a " + type + " on " + go->Path() + ", found none");
        auto second = pointer.find('/', 1);
        std::string field = pointer.substr(1, second == std::string::npos ? std::string::npos : second - 1);
        auto cur = c->GetField(field);
        if (!cur) return fail(type + " has no field " + field);
        Json value = ValueOf(t[3]);
        if (second != std::string::npos) {
            try {
                (*cur)[Json::json_pointer(pointer.substr(second))] = value;
            } catch (const std::exception& ex) {
                return fail("cannot set " + pointer + ": " + ex.what());
            }
            value = *cur;
        }
        ReadContext ctx;
        ctx.resolve = [&](std::string_view p) -> std::shared_ptr<Object> {
            auto r = Select(eng, std::string(p), host_);
            return r.matches.empty() ? nullptr : r.matches.front()->shared_from_this();
        };
        if (!c->SetField(field, value, ctx)) return fail("cannot set " + type + pointer + " to " + Show(ValueOf(t[3])));
        return std::nullopt;
    }
    if (cmd == "expect") {
        bool held = false;
        if (auto f = Check(t, 1, held, l.number)) return f;
        return std::nullopt;
    }
    if (cmd == "dump") {
        if (argc > 1) return usage("dump [SELECTOR]");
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
        if (argc == 1) {
            GameObject* go;
            if (auto f = selectFirst(t[1].text, go)) return f;
            if (!go) return fail("expected an object matching " + t[1].text + ", found none");
            result.push_back(tree(*go));
        } else {
            for (auto& s : eng.world().scenes())
                for (auto& r : s->roots) result.push_back(tree(*r));
        }
        *out_ << result.dump(2) << "\n";
        return std::nullopt;
    }
    if (cmd == "screenshot") {
        if (argc != 1) return usage("screenshot FILE");
        if (!host_.screenshot) return fail("screenshot works in window mode only");
        std::string err;
        if (!host_.screenshot(eng, t[1].text, err)) return fail(err);
        return std::nullopt;
    }
    return Fail{"unknown command \"" + cmd + "\"", 2};
}

std::optional<Runner::Fail> Runner::Check(const std::vector<Token>& t, size_t first, bool& held, int) {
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
        if (!host_.messageText) return Fail{"expect message needs the message box, which this build does not have yet", 1};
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
        switch (s.TypeOf(key)) {
            case SettingsStore::Type::None:
                return result(false, key + " = " + arg(2).text, "no such key");
            case SettingsStore::Type::Int:
                return result(ValuesMatch(Json(s.GetInt(key)), expected), key + " = " + Show(expected), std::to_string(s.GetInt(key)));
            case SettingsStore::Type::Float:
                return result(ValuesMatch(Json(s.GetFloat(key)), expected), key + " = " + Show(expected), Json(s.GetFloat(key)).dump());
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
        if (!host_.analyticsEvents) return Fail{"expect event needs analytics, which this build does not have yet", 1};
        auto evs = host_.analyticsEvents(eng);
        int n = 0;
        if (argc < 1) return usage("event \"E\"");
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
    return Fail{"unknown check \"" + kind + "\"", 2};
}

}  // namespace engine::script
