#pragma once
// Sound-clip fields of components read as the clip's name (null when none). Clips are sample
// data, not records: reading accepts null or the name of the clip already in place, like
// picture fields.

#include "platform/engine/Audio.h"

namespace engine {

template <>
struct JsonCodec<std::shared_ptr<AudioClip>> {
    static Json Write(const std::shared_ptr<AudioClip>& c) {
        return c ? Json(c->name) : Json(nullptr);
    }
    static bool Read(const Json& j, std::shared_ptr<AudioClip>& c, const ReadContext&) {
        if (j.is_null()) {
            c.reset();
            return true;
        }
        return j.is_string() && c && c->name == j.get<std::string>();
    }
};

}  // namespace engine
