#pragma once
// Resources by path: object templates, data assets (JSON files under the asset folder), text
// assets, and typed registries for pictures, sound clips and materials.
// Paths are relative names like "Levels/Level1"; a path that could leave the registry (".."
// segments, absolute paths, backslashes) is refused and reads as missing.

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;

class Resources {
  public:
    using TemplateFn = std::function<void(GameObject& root)>;

    Resources(Log& log, std::filesystem::path assetRoot);

    static bool IsSafePath(std::string_view path);
    const std::filesystem::path& assetRoot() const { return root_; }

    // ---- object templates ----
    void RegisterTemplate(std::string path, TemplateFn fn);
    const TemplateFn* FindTemplate(std::string_view path) const;
    std::vector<std::string> TemplatePaths() const;

    // ---- data assets ----
    // Loads assets/<path>.json as a record of type T, once; later calls return the same object
    // (changes made to it are seen by every user for the rest of the run). Null and a log line
    // when the file is missing or does not parse.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view path) {
        const std::string key = AssetKey(T::kTypeName, path);
        if (auto it = assets_.find(key); it != assets_.end())
            return std::static_pointer_cast<T>(it->second);
        auto j = LoadAssetJson(path, T::kTypeName);
        if (!j) return nullptr;
        auto obj = std::make_shared<T>();
        std::vector<std::string> outOfRange, wrongType;
        ReadContext ctx;
        ctx.outOfRange = &outOfRange;
        ctx.wrongType = &wrongType;
        const bool shaped = FromJson(*j, *obj, ctx);
        NoteAssetRead(path, shaped, outOfRange, wrongType);
        assets_[key] = obj;
        return obj;
    }
    // Puts an authored asset object in place (content built in code).
    template <class T>
    void SetAsset(std::string_view path, std::shared_ptr<T> obj) {
        assets_[AssetKey(T::kTypeName, path)] = std::move(obj);
    }
    // One log line for an asset that read with its defaults in places.
    void NoteAssetRead(std::string_view path, bool shaped,
                       const std::vector<std::string>& outOfRange,
                       const std::vector<std::string>& wrongType);
    // Raw JSON of an asset file with the overrides for `typeName` applied.
    std::optional<Json> LoadAssetJson(std::string_view path, std::string_view typeName);
    // "Type|path": one loaded asset per record type and file.
    static std::string AssetKey(std::string_view typeName, std::string_view path);
    // Every asset of record type `typeName` loads with `value` at JSON pointer `pointer`.
    void AddAssetOverride(std::string typeName, std::string pointer, Json value);

    // ---- text assets: assets/<path>.json or .txt ----
    std::optional<std::string> LoadText(std::string_view path) const;

    // ---- typed registries (pictures, clips, materials, ...) ----
    template <class T>
    void Register(std::string path, std::shared_ptr<T> obj) {
        typed_[std::type_index(typeid(T))][std::move(path)] = std::move(obj);
    }
    template <class T>
    std::shared_ptr<T> Get(std::string_view path) const {
        if (!IsSafePath(path)) return nullptr;
        auto t = typed_.find(std::type_index(typeid(T)));
        if (t == typed_.end()) return nullptr;
        auto it = t->second.find(std::string(path));
        if (it == t->second.end()) return nullptr;
        return std::static_pointer_cast<T>(it->second);
    }
    template <class T>
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        auto t = typed_.find(std::type_index(typeid(T)));
        if (t != typed_.end())
            for (auto& [k, v] : t->second) out.push_back(k);
        return out;
    }

  private:
    std::optional<std::filesystem::path> FileFor(std::string_view path,
                                                 std::initializer_list<const char*> exts) const;

    Log* log_;
    std::filesystem::path root_;
    std::map<std::string, TemplateFn, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<void>> assets_;
    struct Override {
        std::string type, pointer;
        Json value;
    };
    std::vector<Override> overrides_;
    std::map<std::type_index, std::map<std::string, std::shared_ptr<void>>> typed_;
};

// Finds the folder of data assets: next to the binary, then the source tree.
std::filesystem::path DefaultAssetRoot();

}  // namespace engine
