#pragma once
// Registered public operations of component types, callable by name from scripts with simple
// arguments (int, float, bool, text, enum).

#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

// Converts a script argument to a parameter. Texts take any token as written.
template <class T>
bool ArgFrom(const Json& j, T& out) {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, std::string>) {
        out = j.is_string() ? j.get<std::string>() : j.dump();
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
        return FromJson(j, out);
    }
}

class TypeRegistry {
public:
    struct Operation {
        int arity = 0;
        std::function<Json(Component&, const std::vector<Json>&, std::string&)> call;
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
            op.call = [fn](Component& c, const std::vector<Json>& args, std::string& err) -> Json {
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
                std::tuple<std::decay_t<A>...> vals;
                bool ok = true;
                size_t bad = 0;
                std::apply(
                    [&](auto&... v) {
                        size_t i = 0;
                        ((ok = ok && (ArgFrom(args[i], v) || ((bad = i), false)), ++i), ...);
                    },
                    vals);
                if (!ok) {
                    err = "argument " + std::to_string(bad + 1) + " (" + args[bad].dump() +
                          ") has the wrong type";
                    return nullptr;
                }
                if constexpr (std::is_void_v<R>) {
                    std::apply([&](auto&... v) { (self->*fn)(v...); }, vals);
                    return nullptr;
                } else {
                    return ToJson(std::apply([&](auto&... v) { return (self->*fn)(v...); }, vals));
                }
            };
            return op;
        }
        TypeRegistry* reg_;
        std::string type_;
    };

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
