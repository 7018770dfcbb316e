#pragma once
// Field reflection for records and components.
//
// A type lists its fields once, in declaration order:
//
//     struct PlayerLevels {
//         Modes LevelMode = Modes::Story;
//         int Level = 0;
//         SM_RECORD(PlayerLevels, LevelMode, Level)
//     };
//
// and gets JSON writing (members in that order, compact, enums as integers), JSON reading
// (start from the defaults, overwrite present members, ignore unknown ones, keep the default
// for a member of the wrong type) and field access by name for scripts and the inspector.

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The one JSON type of the game is compiled once, in Reflect.cpp, not again in every file.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace engine {

using Json = nlohmann::ordered_json;

// ---- variadic for-each over macro arguments (up to 256) ----
#define SM_PARENS ()
#define SM_EXPAND(...) SM_EXPAND4(SM_EXPAND4(SM_EXPAND4(SM_EXPAND4(__VA_ARGS__))))
#define SM_EXPAND4(...) SM_EXPAND3(SM_EXPAND3(SM_EXPAND3(SM_EXPAND3(__VA_ARGS__))))
#define SM_EXPAND3(...) SM_EXPAND2(SM_EXPAND2(SM_EXPAND2(SM_EXPAND2(__VA_ARGS__))))
#define SM_EXPAND2(...) SM_EXPAND1(SM_EXPAND1(SM_EXPAND1(SM_EXPAND1(__VA_ARGS__))))
#define SM_EXPAND1(...) __VA_ARGS__
#define SM_FOR_EACH(macro, ...) __VA_OPT__(SM_EXPAND(SM_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define SM_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(SM_FOR_EACH_AGAIN SM_PARENS(macro, __VA_ARGS__))
#define SM_FOR_EACH_AGAIN() SM_FOR_EACH_HELPER

// A reflected field is a plain member, or a const reference to one (a field read freely and
// written through its owner's setter, see FieldSetter); never a const member.
#define SM_REFLECT_VISIT_FIELD(f)                                                           \
    static_assert(!std::is_const_v<decltype(self.f)>, "reflect a member or a view of one"); \
    v(#f, self.f);

// Declares the reflected fields of the enclosing type (inside the class body).
#define SM_FIELDS(...)                                   \
    using sm_reflected = void;                           \
    template <class SmV, class SmSelf>                   \
    static void sm_visit_fields(SmV& v, SmSelf& self) {  \
        (void)v;                                         \
        (void)self;                                      \
        SM_FOR_EACH(SM_REFLECT_VISIT_FIELD, __VA_ARGS__) \
    }

// A plain record: a type name plus its fields.
#define SM_RECORD(Type, ...)                             \
    static constexpr std::string_view kTypeName = #Type; \
    SM_FIELDS(__VA_ARGS__)

// Detects a type that declared its fields.
template <class T, class = void>
struct IsReflected : std::false_type {};
template <class T>
struct IsReflected<T, std::void_t<typename T::sm_reflected>> : std::true_type {};

// ---- enums ----
struct EnumEntry {
    std::string_view name;
    int64_t value;
};

#define SM_ENUM_ENTRY(x) ::engine::EnumEntry{#x, static_cast<int64_t>(SmE::x)},
// Names the values of an enum (at namespace scope, next to the enum).
#define SM_ENUM(Type, ...)                                                                    \
    inline auto sm_enum_entries(Type*) {                                                      \
        using SmE = Type;                                                                     \
        return std::to_array<::engine::EnumEntry>({SM_FOR_EACH(SM_ENUM_ENTRY, __VA_ARGS__)}); \
    }                                                                                         \
    inline constexpr std::string_view sm_enum_name(Type*) {                                   \
        return #Type;                                                                         \
    }

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(sm_enum_entries(static_cast<E*>(nullptr)))>>
    : std::true_type {};

template <class E>
std::string_view EnumName(E e) {
    if constexpr (HasEnumNames<E>::value) {
        for (auto& x : sm_enum_entries(static_cast<E*>(nullptr)))
            if (x.value == static_cast<int64_t>(e)) return x.name;
    }
    return {};
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    if constexpr (HasEnumNames<E>::value) {
        for (auto& x : sm_enum_entries(static_cast<E*>(nullptr)))
            if (x.name == name) return static_cast<E>(x.value);
    }
    return std::nullopt;
}

// ---- reading context: resolves references written as object paths ----
class Object;
struct ReadContext {
    // Resolves an object path (or a script selector) to a live object; may be empty.
    std::function<std::shared_ptr<Object>(std::string_view)> resolve;
    // Receives "field=number" for every number that did not fit its field (the field kept its
    // value); may be null.
    std::vector<std::string>* outOfRange = nullptr;
    // Receives the names of members whose value had the wrong type (they kept their values);
    // may be null.
    std::vector<std::string>* wrongType = nullptr;
};

// Reads a JSON number into an integer only when it is inside the integer's range (a fraction
// is cut toward zero, as a cast would); the number's text goes to ctx.outOfRange otherwise.
template <class I>
bool ReadWhole(const Json& j, I& v, const ReadContext& ctx) {
    bool fits = false;
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        fits = std::cmp_less_equal(u, std::numeric_limits<I>::max());
        if (fits) v = static_cast<I>(u);
    } else if (j.is_number_integer()) {
        const auto i = j.get<int64_t>();
        fits = std::in_range<I>(i);
        if (fits) v = static_cast<I>(i);
    } else if (j.is_number_float()) {
        const double d = std::trunc(j.get<double>());
        // Both bounds are powers of two as doubles; max + 1 is the first number outside.
        constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
        constexpr double hi = static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0;
        fits = std::isfinite(d) && d >= lo && d < hi;
        if (fits) v = static_cast<I>(d);
    } else {
        return false;
    }
    if (!fits && ctx.outOfRange) ctx.outOfRange->push_back(j.dump());
    return fits;
}

// ---- codecs ----
template <class T>
struct JsonCodec;  // specialised below and by other headers (handles, colours)

template <class T>
Json ToJson(const T& v);
template <class T>
bool FromJson(const Json& j, T& v, const ReadContext& ctx = {});

struct JsonWriter {
    Json& out;
    template <class F>
    void operator()(const char* name, const F& f) {
        out[name] = ToJson(f);
    }
};

struct JsonReader {
    const Json& in;
    const ReadContext& ctx;
    template <class F>
    void operator()(const char* name, F& f) {
        auto it = in.find(name);
        if (it == in.end()) return;
        F tmp = f;
        const size_t noted = ctx.outOfRange ? ctx.outOfRange->size() : 0;
        if (FromJson(*it, tmp, ctx))
            f = std::move(tmp);
        else if (ctx.wrongType && (!ctx.outOfRange || ctx.outOfRange->size() == noted))
            ctx.wrongType->push_back(name);
        // Name the field of what its value noted (innermost names win: "Count=1e99").
        if (ctx.outOfRange)
            for (size_t i = noted; i < ctx.outOfRange->size(); ++i)
                if (auto& e = (*ctx.outOfRange)[i]; e.find('=') == std::string::npos)
                    e = std::string(name) + "=" + e;
    }
};

template <class T>
struct JsonCodec {
    static Json Write(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            return v;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<int64_t>(v);
        } else if constexpr (std::is_integral_v<T>) {
            return v;
        } else if constexpr (std::is_floating_point_v<T>) {
            return v;
        } else if constexpr (IsReflected<T>::value) {
            Json o = Json::object();
            JsonWriter w{o};
            T::sm_visit_fields(w, v);
            return o;
        } else {
            static_assert(sizeof(T) == 0, "no JSON codec for this type");
        }
    }
    static bool Read(const Json& j, T& v, const ReadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return false;
            v = j.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            if (j.is_number_integer()) {
                std::underlying_type_t<T> u{};
                if (!ReadWhole(j, u, ctx)) return false;
                v = static_cast<T>(u);
                return true;
            }
            if (j.is_string()) {
                if (auto e = EnumFromName<T>(j.get<std::string>())) {
                    v = *e;
                    return true;
                }
            }
            return false;
        } else if constexpr (std::is_integral_v<T>) {
            return ReadWhole(j, v, ctx);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) return false;
            const double d = j.get<double>();
            if (std::is_same_v<T, float> && std::isfinite(d) &&
                std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
                if (ctx.outOfRange) ctx.outOfRange->push_back(j.dump());
                return false;
            }
            v = static_cast<T>(d);
            return true;
        } else if constexpr (IsReflected<T>::value) {
            if (!j.is_object()) return false;
            JsonReader r{j, ctx};
            T::sm_visit_fields(r, v);
            return true;
        } else {
            static_assert(sizeof(T) == 0, "no JSON codec for this type");
        }
    }
};

template <>
struct JsonCodec<std::string> {
    static Json Write(const std::string& v) { return v; }
    static bool Read(const Json& j, std::string& v, const ReadContext&) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
};

template <class T>
struct JsonCodec<std::vector<T>> {
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (auto& x : v) a.push_back(ToJson(x));
        return a;
    }
    static bool Read(const Json& j, std::vector<T>& v, const ReadContext& ctx) {
        if (!j.is_array()) return false;
        std::vector<T> out;
        out.reserve(j.size());
        for (auto& e : j) {
            T x{};
            FromJson(e, x, ctx);  // an element of the wrong type keeps its default
            out.push_back(std::move(x));
        }
        v = std::move(out);
        return true;
    }
};

// A map keyed by text is a JSON object with one member per key.
template <class T>
struct JsonCodec<std::map<std::string, T>> {
    static Json Write(const std::map<std::string, T>& m) {
        Json o = Json::object();
        for (auto& [k, v] : m) o[k] = ToJson(v);
        return o;
    }
    static bool Read(const Json& j, std::map<std::string, T>& m, const ReadContext& ctx) {
        if (!j.is_object()) return false;
        std::map<std::string, T> out;
        for (auto& [k, v] : j.items()) FromJson(v, out[k], ctx);
        m = std::move(out);
        return true;
    }
};

template <class T>
struct JsonCodec<std::shared_ptr<T>> {
    // Owned sub-records held by pointer: written inline, null when absent.
    static Json Write(const std::shared_ptr<T>& v) { return v ? ToJson(*v) : Json(nullptr); }
    static bool Read(const Json& j, std::shared_ptr<T>& v, const ReadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        auto x = v ? std::make_shared<T>(*v) : std::make_shared<T>();
        if (!FromJson(j, *x, ctx)) return false;
        v = std::move(x);
        return true;
    }
};

template <int N>
struct VecNames;
template <>
struct VecNames<2> {
    static constexpr const char* n[] = {"x", "y"};
};
template <>
struct VecNames<3> {
    static constexpr const char* n[] = {"x", "y", "z"};
};
template <>
struct VecNames<4> {
    static constexpr const char* n[] = {"x", "y", "z", "w"};
};

template <int N>
struct JsonCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static Json Write(const V& v) {
        Json o = Json::object();
        for (int i = 0; i < N; ++i) o[VecNames<N>::n[i]] = v[i];
        return o;
    }
    static bool Read(const Json& j, V& v, const ReadContext&) {
        if (j.is_array() && j.size() == N) {
            for (int i = 0; i < N; ++i)
                if (!j[i].is_number()) return false;
            for (int i = 0; i < N; ++i) v[i] = j[i].get<float>();
            return true;
        }
        if (!j.is_object()) return false;
        for (int i = 0; i < N; ++i) {
            auto it = j.find(VecNames<N>::n[i]);
            if (it != j.end() && it->is_number()) v[i] = it->template get<float>();
        }
        return true;
    }
};

template <>
struct JsonCodec<glm::quat> {
    static Json Write(const glm::quat& q) {
        return Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
    }
    static bool Read(const Json& j, glm::quat& q, const ReadContext&) {
        if (!j.is_object()) return false;
        for (const char* k : {"x", "y", "z", "w"}) {
            auto it = j.find(k);
            if (it == j.end() || !it->is_number()) return false;
        }
        q = glm::quat(j["w"].get<float>(), j["x"].get<float>(), j["y"].get<float>(),
                      j["z"].get<float>());
        return true;
    }
};

template <class T>
Json ToJson(const T& v) {
    return JsonCodec<T>::Write(v);
}
template <class T>
bool FromJson(const Json& j, T& v, const ReadContext& ctx) {
    return JsonCodec<T>::Read(j, v, ctx);
}

// ---- whole-record helpers ----

// Compact JSON text of a record, members in declaration order.
template <class T>
std::string ToJsonText(const T& v) {
    return ToJson(v).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Parses text into a record that starts from its current values. Returns false (and leaves
// `v` untouched) when the text is not JSON or not an object; `error` then says why.
// Numbers that do not fit their fields keep the fields' values; `outOfRange` (if given) lists
// them as "field=number".
template <class T>
bool FromJsonText(std::string_view text, T& v, std::string* error = nullptr,
                  std::vector<std::string>* outOfRange = nullptr,
                  std::vector<std::string>* wrongType = nullptr) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return false;
    }
    if constexpr (IsReflected<T>::value) {
        if (!j.is_object()) {
            if (error) *error = "JSON is not an object";
            return false;
        }
    }
    T tmp = v;
    ReadContext ctx;
    ctx.outOfRange = outOfRange;
    ctx.wrongType = wrongType;
    if (!FromJson(j, tmp, ctx)) {
        if (error) *error = "JSON has the wrong shape";
        return false;
    }
    v = std::move(tmp);
    return true;
}

// "a=1e99, b=-3000000000" (at most the first few, then "and N more"), for one log line.
std::string JoinNoted(const std::vector<std::string>& noted);

// Parses text into JSON without throwing; nullopt when it does not parse.
std::optional<Json> ParseJson(std::string_view text);

// ---- access to one field by name (scripts' `set`, the inspector) ----
struct FieldSetter {
    std::string_view name;
    const Json& value;
    const ReadContext& ctx;
    bool found = false;
    bool ok = false;
    template <class F>
    void operator()(const char* n, F& f) {
        if (found || name != n) return;
        found = true;
        using Value = std::remove_const_t<F>;
        Value tmp = f;
        if (FromJson(value, tmp, ctx)) {
            // A read-only view (a const reference to the component's own member, which its
            // setter writes) is written through all the same; the component hears of every
            // field set here (`Component::OnFieldSet`) and does what its setter would.
            const_cast<Value&>(f) = std::move(tmp);
            ok = true;
        }
    }
};

struct FieldGetter {
    std::string_view name;
    std::optional<Json> value;
    template <class F>
    void operator()(const char* n, const F& f) {
        if (!value && name == n) value = ToJson(f);
    }
};

}  // namespace engine
