#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

class World;
class ResourceStore;

// What a loader is given: the store path asked for ("Store/Win_MainMenu"), the file found for
// it under the assets root, and the store (to load dependencies).
struct LoadRequest {
  std::string storePath;
  std::filesystem::path file;
  ResourceStore& store;
};

// Loads assets by store path, relative to the assets root, through loaders registered per
// asset type and file extension. Assets are cached by (type, path) and shared. Failures give
// one clear log line and a null result, then null again without a line until the cache is
// cleared or an asset is added under that path.
//
// Store paths are confined to the root: absolute paths, "..", ".", backslashes and empty
// segments are refused.
class ResourceStore {
 public:
  using Loader = std::function<std::shared_ptr<Asset>(const LoadRequest&)>;

  explicit ResourceStore(World& world);

  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& Root() const { return root_; }
  World& GetWorld() const { return *world_; }

  // Extensions are tried in order: Load<Template>("Store/Win_MainMenu") finds
  // "Store/Win_MainMenu.json". A path that already ends in a registered extension is used as
  // it is. A later registration for the same type and extension replaces the earlier one.
  template <class T>
  void RegisterLoader(std::vector<std::string> extensions,
                      std::function<std::shared_ptr<T>(const LoadRequest&)> loader) {
    AddLoader(typeid(T), std::move(extensions),
              [loader = std::move(loader)](const LoadRequest& request) {
                return std::static_pointer_cast<Asset>(loader(request));
              });
  }

  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(LoadAsset(typeid(T), path));
  }
  // Puts an asset made at run time (or by a test) into the cache under a path.
  template <class T>
  void Add(std::string path, std::shared_ptr<T> asset) {
    AddAsset(typeid(T), std::move(path), std::static_pointer_cast<Asset>(std::move(asset)));
  }
  template <class T>
  bool Exists(std::string_view path) const {
    return FindFile(typeid(T), path).has_value();
  }

  // Drops every cached asset (holders keep theirs).
  void ClearCache() {
    cache_.clear();
    failed_.clear();
  }

  // Why a store path is refused, or nullopt when it is acceptable.
  static std::optional<std::string> CheckPath(std::string_view path);

  std::shared_ptr<Asset> LoadAsset(std::type_index type, std::string_view path);
  void AddAsset(std::type_index type, std::string path, std::shared_ptr<Asset> asset);
  std::optional<std::filesystem::path> FindFile(std::type_index type, std::string_view path) const;
  // Why FindFile finds nothing: no such file, or a file (a link) that leads out of the root.
  std::string WhyNotFound(std::type_index type, std::string_view path) const;
  template <class T>
  std::string WhyNotFound(std::string_view path) const {
    return WhyNotFound(typeid(T), path);
  }

 private:
  struct LoaderEntry {
    std::string extension;
    Loader loader;
  };
  void AddLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
  std::optional<std::pair<std::filesystem::path, const LoaderEntry*>> Locate(
      std::type_index type, std::string_view path) const;
  // The files a store path may name, in the order they are tried.
  std::vector<std::pair<std::filesystem::path, const LoaderEntry*>> Candidates(
      std::type_index type, std::string_view path) const;
  bool InsideRoot(const std::filesystem::path& file) const;

  World* world_;
  std::filesystem::path root_;
  std::map<std::type_index, std::vector<LoaderEntry>> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
  std::set<std::pair<std::type_index, std::string>> loading_;  // cycle guard
  std::set<std::pair<std::type_index, std::string>> failed_;   // logged once
};

}  // namespace engine
