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
    std::erase_if(entries, [&](const LoaderEntry& entry) { return entry.extension == extension; });
    entries.push_back({std::move(extension), loader});
  }
}

std::optional<std::pair<std::filesystem::path, const ResourceStore::LoaderEntry*>>
ResourceStore::Locate(std::type_index type, std::string_view path) const {
  auto found = loaders_.find(type);
  if (found == loaders_.end()) {
    return std::nullopt;
  }
  std::error_code error;
  auto usable = [&](const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file, error)) {
      return false;
    }
    // Symbolic links must not lead out of the root either.
    const auto canonicalRoot = std::filesystem::weakly_canonical(root_, error);
    const auto canonicalFile = std::filesystem::weakly_canonical(file, error);
    const auto relative = canonicalFile.lexically_relative(canonicalRoot);
    return !relative.empty() && *relative.begin() != "..";
  };
  for (const LoaderEntry& entry : found->second) {
    if (EndsWith(path, entry.extension) && usable(root_ / std::string(path))) {
      return std::make_pair(root_ / std::string(path), &entry);
    }
  }
  for (const LoaderEntry& entry : found->second) {
    const std::filesystem::path file = root_ / (std::string(path) + entry.extension);
    if (usable(file)) {
      return std::make_pair(file, &entry);
    }
  }
  return std::nullopt;
}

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
  if (loading_.count(key) != 0) {
    LogError("ResourceStore: " + Quote(path) + " refers to itself while loading");
    return nullptr;
  }
  auto located = Locate(type, path);
  if (!located) {
    std::string tried;
    for (const LoaderEntry& entry : loaders_[type]) {
      tried += (tried.empty() ? "" : ", ") + entry.extension;
    }
    LogError("ResourceStore: no asset " + Quote(path) + " under " + root_.string() + " (tried " +
             tried + ")");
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
  loading_.erase(key);
  if (!asset) {
    failed_.insert(key);
    return nullptr;
  }
  if (asset->StorePath().empty()) {
    asset->SetStorePath(std::string(path));
  }
  if (asset->Name().empty()) {
    asset->SetName(std::string(path.substr(path.rfind('/') + 1)));
  }
  cache_[key] = asset;
  return asset;
}

void ResourceStore::AddAsset(std::type_index type, std::string path, std::shared_ptr<Asset> asset) {
  if (asset && asset->StorePath().empty()) {
    asset->SetStorePath(path);
  }
  failed_.erase(std::make_pair(type, path));
  cache_[std::make_pair(type, std::move(path))] = std::move(asset);
}

}  // namespace engine
