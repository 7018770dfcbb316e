/*
 * Turns relative names into object templates, parsed JSON and plain text. A data asset goes
 * through FileFor, ReadFile and ParseJson, then gets the matching overrides before the header's
 * LoadAsset fills a record from it and caches that record. Overrides and cache are tied together:
 * adding an override evicts the cached records of its type, so the next load reads the file again.
 * Lookups that fail return an empty result instead of throwing.
 */
#include "platform/engine/Resources.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {

Resources::Resources(Log& log, std::filesystem::path assetRoot)
    : log_(&log), root_(std::move(assetRoot)) {}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.size() > 512) return false;
    if (path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash still yields one last, empty segment: "Levels/" has
    // size 7, start becomes 7, and the empty segment is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        auto seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

void Resources::RegisterTemplate(std::string path, TemplateFn fn) {
    templates_[std::move(path)] = std::move(fn);
}

// The pointer aims into a map node, so registering other paths leaves it valid; registering the
// same path again replaces the function behind it.
const Resources::TemplateFn* Resources::FindTemplate(std::string_view path) const {
    if (!IsSafePath(path)) return nullptr;
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::TemplatePaths() const {
    std::vector<std::string> out;
    for (auto& [k, v] : templates_) out.push_back(k);
    return out;
}

std::optional<std::filesystem::path> Resources::FileFor(
    std::string_view path, std::initializer_list<const char*> exts) const {
    if (!IsSafePath(path)) return std::nullopt;
    for (const char* ext : exts) {
        // The extension is appended as text, so a dot in the name survives: "a.b" becomes
        // "a.b.json".
        auto p = root_ / (std::string(path) + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) continue;
        // The registry never hands out a file outside its folder, links included.
        auto canon = std::filesystem::weakly_canonical(p, ec);
        auto base = std::filesystem::weakly_canonical(root_, ec);
        auto rel = canon.lexically_relative(base);
        // With both sides resolved, a link that leads out of the root gives a relative path
        // starting with "..", and the next extension is tried.
        if (rel.empty() || *rel.begin() == "..") continue;
        return p;
    }
    return std::nullopt;
}

// An empty file gives an empty string, while nullopt means the file could not be opened.
static std::optional<std::string> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Resources::AssetKey(std::string_view typeName, std::string_view path) {
    std::string key;
    key.reserve(typeName.size() + 1 + path.size());
    key.append(typeName).append(1, '|').append(path);
    return key;
}

std::optional<Json> Resources::LoadAssetJson(std::string_view path, std::string_view typeName) {
    auto file = FileFor(path, {".json"});
    if (!file) {
        log_->Info("Data asset not found: {}", path);
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    // A file that cannot be opened ends in the same log line and result as one that does not
    // parse.
    auto j = text ? ParseJson(*text) : std::nullopt;
    if (!j) {
        log_->Info("Data asset {} is not valid JSON", path);
        return std::nullopt;
    }
    // Overrides apply in the order they were added, so the last one for a pointer wins. A pointer
    // that is malformed or runs through a plain value throws; catching inside the loop lets the
    // remaining overrides still apply.
    for (auto& o : overrides_) {
        if (o.type != typeName) continue;
        try {
            (*j)[Json::json_pointer(o.pointer)] = o.value;
        } catch (const std::exception& ex) {
            log_->Info("Asset override {} {} not applied: {}", o.type, o.pointer, ex.what());
        }
    }
    return j;
}

// Each kind of problem gets its own line, and an asset that read fully logs nothing.
void Resources::NoteAssetRead(std::string_view path, bool shaped,
                              const std::vector<std::string>& outOfRange,
                              const std::vector<std::string>& wrongType) {
    if (!shaped) log_->Info("Data asset {} has the wrong shape; using the defaults", path);
    if (!outOfRange.empty())
        log_->Info("Data asset {}: {} out of range, kept the defaults", path,
                   JoinNoted(outOfRange));
    if (!wrongType.empty())
        log_->Info("Data asset {}: {} of the wrong type, kept the defaults", path,
                   JoinNoted(wrongType));
}

// The type is read back from the stored entry because typeName has been moved from by then. The
// "|" closes the prefix, so type "Level" does not evict "LevelSet|a". Code that already holds an
// evicted record keeps the old object.
void Resources::AddAssetOverride(std::string typeName, std::string pointer, Json value) {
    overrides_.push_back({std::move(typeName), std::move(pointer), std::move(value)});
    // Drop cached copies so the next load sees the override.
    std::erase_if(assets_,
                  [&](auto& kv) { return kv.first.rfind(overrides_.back().type + "|", 0) == 0; });
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    // When both files exist, the .json one is used.
    auto file = FileFor(path, {".json", ".txt"});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::filesystem::path DefaultAssetRoot() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the binary's folder and stops before the filesystem root: /opt/game/bin/app
        // tries assets under /opt/game/bin, /opt/game and /opt. The marker file keeps an unrelated
        // folder named "assets" from being taken.
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "assets", ec) &&
                std::filesystem::exists(dir / "assets" / ".assets-root", ec))
                return dir / "assets";
        }
    }
#ifdef SM_SOURCE_ROOT
    // The tree the build came from; a program without it (the browser's, whose assets are
    // packed at /assets) looks beside the working folder.
    const auto tree = std::filesystem::path(SM_SOURCE_ROOT) / "assets";
    if (std::filesystem::is_directory(tree, ec)) return tree;
#endif
    return "assets";
}

}  // namespace engine
