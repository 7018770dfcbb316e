/*
 * Turns the live scenes and the settings store into one JSON value and hashes its text to a short
 * string. StateOf first lets the components settle, then walks each scene from its roots down
 * through ObjectState, and adds the store last. Numbers in vectors, reflected fields and float
 * settings go through Kept, which decides between rounding and exact values, so a trace and a
 * digest share one walk.
 */
#include "platform/engine/script/Digest.h"

#include <cmath>
#include <cstdio>

namespace engine::script {

namespace {

// Numbers rounded to 1e-3 (minus zero written as zero), so float noise below what a player
// could see does not change the digest.
Json Rounded(const Json& j) {
    // Only floating-point numbers are rounded: 1.2344 becomes 1234.4, then 1234, then 1.234.
    // Integers, strings and booleans fall through to the last return unchanged.
    if (j.is_number_float()) {
        double v = std::round(j.get<double>() * 1000.0) / 1000.0;
        if (v == 0.0) v = 0.0;
        return v;
    }
    if (j.is_array()) {
        Json out = Json::array();
        for (auto& e : j) out.push_back(Rounded(e));
        return out;
    }
    if (j.is_object()) {
        Json out = Json::object();
        for (auto& [k, v] : j.items()) out[k] = Rounded(v);
        return out;
    }
    return j;
}

// What the digest keeps of a number: rounded as above, or exact in a trace.
Json Kept(Json j, bool exact) {
    return exact ? j : Rounded(j);
}

Json Vec(const glm::vec3& v, bool exact) {
    return Kept(Json::array({v.x, v.y, v.z}), exact);
}

Json ObjectState(GameObject& g, bool exact) {
    Json o = Json::object();
    o["name"] = g.name();
    o["active"] = g.activeSelf();
    o["tag"] = g.tag;
    const Transform& t = g.transform();
    o["position"] = Vec(t.localPosition, exact);
    // A rotation and its negation are the same turn: write the one with w >= 0.
    glm::quat q = t.localRotation;
    if (q.w < 0.f) q = -q;
    o["rotation"] = Kept(Json::array({q.w, q.x, q.y, q.z}), exact);
    o["scale"] = Vec(t.localScale, exact);
    Json comps = Json::array();
    // Components stay an array of [type name, fields] pairs, so their order counts and two
    // components of one type on an object both appear.
    for (auto& c : g.components())
        comps.push_back(Json::array({std::string(c->TypeName()), Kept(c->Reflect(), exact)}));
    o["components"] = std::move(comps);
    Json kids = Json::array();
    for (auto& ch : g.children()) kids.push_back(ObjectState(*ch, exact));
    o["children"] = std::move(kids);
    return o;
}

// Runs OnSnapshot on an object's components before those of its children, down the whole subtree.
void Settle(GameObject& g) {
    for (auto& c : g.components()) c->OnSnapshot();
    for (auto& ch : g.children()) Settle(*ch);
}

}  // namespace

Json StateOf(Engine& eng, bool exact) {
    // A full pass of its own, so OnSnapshot has run on every object before the first one is read.
    // Taking a state therefore calls into the components and is not a pure read.
    for (auto& s : eng.world().scenes())
        for (auto& r : s->roots) Settle(*r);
    Json state = Json::object();
    Json scenes = Json::array();
    for (auto& s : eng.world().scenes()) {
        Json sc = Json::object();
        sc["index"] = s->buildIndex;
        sc["name"] = s->name;
        sc["kept"] = s->kept;
        Json roots = Json::array();
        for (auto& r : s->roots) roots.push_back(ObjectState(*r, exact));
        sc["roots"] = std::move(roots);
        scenes.push_back(std::move(sc));
    }
    state["scenes"] = std::move(scenes);
    state["activeScene"] = eng.world().activeSceneIndex();
    Json store = Json::object();
    auto& st = eng.settings();
    for (auto& key : st.Keys()) {
        switch (st.TypeOf(key)) {
            case SettingsStore::Type::Int:
                store[key] = st.GetInt(key);
                break;
            case SettingsStore::Type::Float:
                store[key] = Kept(Json(st.GetFloat(key)), exact);
                break;
            case SettingsStore::Type::String:
                store[key] = st.GetString(key);
                break;
            case SettingsStore::Type::None:
                break;
        }
    }
    state["store"] = std::move(store);
    return state;
}

std::string Digest(Engine& eng) {
    return DigestOf(StateOf(eng));
}

std::string DigestOf(const Json& state) {
    // Compact text without indentation. The replace handler swaps invalid UTF-8 for a substitute
    // character, where the default handler would throw.
    const std::string text = state.dump(-1, ' ', false, Json::error_handler_t::replace);
    uint64_t h = 1469598103934665603ull;
    // Each byte is mixed in before the multiply, so order matters; the unsigned product wraps
    // modulo 2^64.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen zero-padded hex digits plus the terminator.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

}  // namespace engine::script
