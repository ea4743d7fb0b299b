/*
 * Turns an asset type and a store path into a shared asset. LoadAsset checks the path's spelling,
 * the cache, the remembered failures and the loads in progress, then looks on disk: Locate takes
 * the first file from Candidates that is a regular file inside the root, and the loader paired
 * with it builds the asset. Loaders receive the store itself, so LoadAsset can be re-entered for
 * dependencies. Cache, failures and running loads share one kind of key, the type with the path
 * text.
 */
#include "engine/core/resource_store.h"

#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string Quote(std::string_view path) {
  return "'" + std::string(path) + "'";
}

}  // namespace

ResourceStore::ResourceStore(World& world) : world_(&world) {}

void ResourceStore::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  cache_.clear();
}

std::optional<std::string> ResourceStore::CheckPath(std::string_view path) {
  if (path.empty()) {
    return "the path is empty";
  }
  if (path.find('\0') != std::string_view::npos) {
    return "the path contains a NUL character";
  }
  if (path.find('\\') != std::string_view::npos) {
    return "backslashes are not allowed (use '/')";
  }
  if (path.front() == '/') {
    return "absolute paths are not allowed";
  }
  // The loop also runs when start equals the size, which catches a trailing slash: for "a/" the
  // second pass starts at 2, the size, and finds an empty segment. After a last segment with text,
  // start becomes size + 1 and the loop ends.
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, slash - start);
    if (segment.empty()) {
      return "empty path segments are not allowed";
    }
    if (segment == "..") {
      return "'..' is not allowed";
    }
    if (segment == ".") {
      return "'.' segments are not allowed";
    }
    start = slash + 1;
  }
  return std::nullopt;
}

void ResourceStore::AddLoader(std::type_index type, std::vector<std::string> extensions,
                              Loader loader) {
  auto& entries = loaders_[type];
  for (std::string& extension : extensions) {
    // Dropping the old entry and appending the new one moves a replaced extension to the end of
    // the trying order. The comparison must run before the extension is moved from.
    std::erase_if(entries, [&](const LoaderEntry& entry) { return entry.extension == extension; });
    entries.push_back({std::move(extension), loader});
  }
}

bool ResourceStore::InsideRoot(const std::filesystem::path& file) const {
  // Symbolic links must not lead out of the root either.
  std::error_code error;
  const auto canonicalRoot = std::filesystem::weakly_canonical(root_, error);
  const auto canonicalFile = std::filesystem::weakly_canonical(file, error);
  // A file outside the root gives a path that begins with "..": root /assets and file /other/a.png
  // give ../other/a.png. An empty result means no relative path could be formed, which counts as
  // outside.
  const auto relative = canonicalFile.lexically_relative(canonicalRoot);
  return !relative.empty() && *relative.begin() != "..";
}

// Builds names without touching the disk. With ".json" registered, "a.json" yields a.json first
// and then a.json.json, while "a" yields just a.json. The entry pointers refer into loaders_, so
// they hold only until AddLoader changes that type's list.
std::vector<std::pair<std::filesystem::path, const ResourceStore::LoaderEntry*>>
ResourceStore::Candidates(std::type_index type, std::string_view path) const {
  std::vector<std::pair<std::filesystem::path, const LoaderEntry*>> files;
  auto found = loaders_.find(type);
  if (found == loaders_.end()) {
    return files;
  }
  for (const LoaderEntry& entry : found->second) {
    if (EndsWith(path, entry.extension)) {
      files.emplace_back(root_ / std::string(path), &entry);
    }
  }
  for (const LoaderEntry& entry : found->second) {
    files.emplace_back(root_ / (std::string(path) + entry.extension), &entry);
  }
  return files;
}

std::optional<std::pair<std::filesystem::path, const ResourceStore::LoaderEntry*>>
ResourceStore::Locate(std::type_index type, std::string_view path) const {
  for (const auto& candidate : Candidates(type, path)) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate.first, error) && InsideRoot(candidate.first)) {
      return candidate;
    }
  }
  return std::nullopt;
}

std::string ResourceStore::WhyNotFound(std::type_index type, std::string_view path) const {
  std::string tried;
  for (const auto& [file, entry] : Candidates(type, path)) {
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error) && !InsideRoot(file)) {
      return file.string() + " leads outside the assets root " + root_.string();
    }
    tried += (tried.empty() ? "" : ", ") + entry->extension;
  }
  return "no asset " + Quote(path) + " under " + root_.string() + " (tried " + tried + ")";
}

// Looks at the disk and not at the cache, so an asset put in by AddAsset without a file is not
// found.
std::optional<std::filesystem::path> ResourceStore::FindFile(std::type_index type,
                                                             std::string_view path) const {
  if (CheckPath(path)) {
    return std::nullopt;
  }
  auto located = Locate(type, path);
  if (!located) {
    return std::nullopt;
  }
  return located->first;
}

std::shared_ptr<Asset> ResourceStore::LoadAsset(std::type_index type, std::string_view path) {
  if (std::optional<std::string> refused = CheckPath(path)) {
    LogError("ResourceStore: refused path " + Quote(path) + ": " + *refused);
    return nullptr;
  }
  const auto key = std::make_pair(type, std::string(path));
  if (auto cached = cache_.find(key); cached != cache_.end()) {
    return cached->second;
  }
  if (failed_.count(key) != 0) {
    return nullptr;  // logged when it failed; asking every frame must not flood the log
  }
  if (loaders_.find(type) == loaders_.end()) {
    LogError("ResourceStore: no loader for the asset type asked for " + Quote(path));
    return nullptr;
  }
  // A loader that asks for its own path, directly or through a dependency, gets null here. The key
  // does not go into failed_, since the outer load is still running and may succeed.
  if (loading_.count(key) != 0) {
    LogError("ResourceStore: " + Quote(path) + " refers to itself while loading");
    return nullptr;
  }
  auto located = Locate(type, path);
  if (!located) {
    LogError("ResourceStore: " + WhyNotFound(type, path));
    failed_.insert(key);
    return nullptr;
  }
  loading_.insert(key);
  std::shared_ptr<Asset> asset;
  try {
    asset = located->second->loader(LoadRequest{std::string(path), located->first, *this});
  } catch (const std::exception& e) {
    LogError("ResourceStore: loading " + Quote(path) + " failed: " + e.what());
  }
  // Reached after a caught exception too; a key left behind would make a new load after ClearCache
  // look like a cycle.
  loading_.erase(key);
  if (!asset) {
    failed_.insert(key);
    return nullptr;
  }
  if (asset->StorePath().empty()) {
    asset->SetStorePath(std::string(path));
  }
  if (asset->Name().empty()) {
    // "Store/Win_MainMenu" gives "Win_MainMenu". Without a slash, npos + 1 wraps to 0 and the
    // whole path becomes the name.
    asset->SetName(std::string(path.substr(path.rfind('/') + 1)));
  }
  cache_[key] = asset;
  return asset;
}

void ResourceStore::AddAsset(std::type_index type, std::string path, std::shared_ptr<Asset> asset) {
  if (asset && asset->StorePath().empty()) {
    asset->SetStorePath(path);
  }
  // Copies the path, so it must stay ahead of the next line, which moves it into the key.
  failed_.erase(std::make_pair(type, path));
  cache_[std::make_pair(type, std::move(path))] = std::move(asset);
}

}  // namespace engine
