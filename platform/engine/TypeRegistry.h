#pragma once
// Registered public operations of component types, callable by name from scripts. Arguments
// are ints, floats, bools, texts, enums, and objects or components: a parameter of type
// GameObject*, T* or Handle<T> (T a component) is given as an object path or a script selector
// and resolved through the caller's ReadContext.

#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

// What a script gives for a parameter; checked against each `call` line before the first frame.
enum class ArgKind { Number, Bool, Text, Object, Other };

// A parameter as the call keeps it: a reference to an object or component is held as a
// pointer (never null) and passed on as the reference.
template <class A>
struct ArgSlot {
    using type = std::decay_t<A>;
    static type& Pass(type& v) { return v; }
};
template <class A>
    requires(std::is_lvalue_reference_v<A> && std::is_base_of_v<Object, std::remove_cvref_t<A>>)
struct ArgSlot<A> {
    using type = std::remove_reference_t<A>*;
    static A Pass(type& v) { return *v; }
};

template <class T>
constexpr ArgKind ArgKindOf() {
    using U = typename ArgSlot<T>::type;
    if constexpr (std::is_same_v<U, bool>) return ArgKind::Bool;
    else if constexpr (std::is_arithmetic_v<U>) return ArgKind::Number;
    else if constexpr (std::is_same_v<U, std::string>) return ArgKind::Text;
    else if constexpr (IsHandle<U>::value) return ArgKind::Object;
    else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_pointer_t<U>>)
        return ArgKind::Object;
    else return ArgKind::Other;
}

// Converts a script argument to a parameter. Texts take any token as written; objects and
// components are looked up through `ctx` (null when nothing matches).
template <class T>
bool ArgFrom(const Json& j, T& out, const ReadContext& ctx = {}) {
    using U = std::decay_t<T>;
    if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_pointer_t<U>>) {
        // `null` passes no object.
        using P = std::remove_cv_t<std::remove_pointer_t<U>>;
        Handle<P> h;
        if (!JsonCodec<Handle<P>>::Read(j, h, ctx) || (!h && !j.is_null())) return false;
        out = h.get();
        return true;
    } else if constexpr (IsHandle<U>::value) {
        return JsonCodec<U>::Read(j, out, ctx) && (static_cast<bool>(out) || j.is_null());
    } else if constexpr (std::is_same_v<U, std::string>) {
        out = j.is_string() ? j.get<std::string>() : j.dump(-1, ' ', false, Json::error_handler_t::replace);
        return true;
    } else if constexpr (std::is_same_v<U, bool>) {
        if (j.is_boolean()) {
            out = j.get<bool>();
            return true;
        }
        if (j.is_number_integer()) {
            out = j.get<int64_t>() != 0;
            return true;
        }
        return false;
    } else {
        return FromJson(j, out, ctx);
    }
}

class TypeRegistry {
public:
    struct Operation {
        int arity = 0;
        std::vector<ArgKind> kinds;  // one per parameter
        // Runs the operation; object arguments resolve through the context.
        std::function<Json(Component&, const std::vector<Json>&, const ReadContext&, std::string&)>
            invoke;
        // The same without a way to name objects.
        Json call(Component& c, const std::vector<Json>& args, std::string& err) const {
            return invoke(c, args, ReadContext{}, err);
        }
    };

    class TypeBuilder {
    public:
        TypeBuilder(TypeRegistry& r, std::string type) : reg_(&r), type_(std::move(type)) {}
        template <class C, class R, class... A>
        TypeBuilder& Op(const std::string& name, R (C::*fn)(A...)) {
            reg_->ops_[type_][name] = Make<C, R, A...>(fn);
            return *this;
        }
        // Operations of a base type are callable on this type too.
        TypeBuilder& Inherit(std::string_view base) {
            reg_->bases_[type_].push_back(std::string(base));
            return *this;
        }

    private:
        template <class C, class R, class... A>
        static Operation Make(R (C::*fn)(A...)) {
            Operation op;
            op.arity = sizeof...(A);
            op.kinds = {ArgKindOf<A>()...};
            op.invoke = [fn, op_kinds = op.kinds](Component& c, const std::vector<Json>& args,
                                                  const ReadContext& ctx, std::string& err) -> Json {
                auto* self = ComponentCast<C>(c);
                if (!self) {
                    err = "component has the wrong type";
                    return nullptr;
                }
                if (args.size() != sizeof...(A)) {
                    err = "takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                          std::to_string(args.size());
                    return nullptr;
                }
                std::tuple<typename ArgSlot<A>::type...> vals;
                bool ok = true;
                size_t bad = 0;
                std::apply(
                    [&](auto&... v) {
                        size_t i = 0;
                        ((ok = ok && (ArgFrom(args[i], v, ctx) || ((bad = i), false)), ++i), ...);
                        // A reference needs an object.
                        i = 0;
                        ((ok = ok && (Present<A>(v) || ((bad = i), false)), ++i), ...);
                    },
                    vals);
                if (!ok) {
                    err = "argument " + std::to_string(bad + 1) + " (" + args[bad].dump(-1, ' ', false, Json::error_handler_t::replace) +
                          (op_kinds[bad] == ArgKind::Object ? ") names no such object"
                                                            : ") has the wrong type");
                    return nullptr;
                }
                if constexpr (std::is_void_v<R>) {
                    std::apply([&](auto&... v) { (self->*fn)(ArgSlot<A>::Pass(v)...); }, vals);
                    return nullptr;
                } else {
                    return ToJson(std::apply([&](auto&... v) { return (self->*fn)(ArgSlot<A>::Pass(v)...); }, vals));
                }
            };
            return op;
        }
        TypeRegistry* reg_;
        std::string type_;
    };

    template <class A, class V>
    static bool Present(const V& v) {
        if constexpr (std::is_lvalue_reference_v<A> && std::is_pointer_v<V>)
            return v != nullptr;
        else
            return true;
    }

    template <class C>
    TypeBuilder Type() {
        known_[std::string(C::kTypeName)] = true;
        return TypeBuilder(*this, std::string(C::kTypeName));
    }
    TypeBuilder Type(std::string name) {
        known_[name] = true;
        return TypeBuilder(*this, std::move(name));
    }

    const Operation* Find(std::string_view type, std::string_view op) const;
    bool Known(std::string_view type) const { return known_.count(std::string(type)) != 0; }
    std::vector<std::string> Operations(std::string_view type) const;

private:
    std::map<std::string, std::map<std::string, Operation>> ops_;
    std::map<std::string, std::vector<std::string>> bases_;
    std::map<std::string, bool> known_;
};

}  // namespace engine
