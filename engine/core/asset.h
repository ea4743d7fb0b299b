#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {

// Base of everything the ResourceStore owns (textures, materials, pictures, templates, fonts,
// shaders). Held by std::shared_ptr; the store sets the path it was loaded from, generated
// assets have an empty path.
class Asset : public Object {
 public:
  using Object::Object;

  const std::string& StorePath() const { return storePath_; }
  void SetStorePath(std::string path) { storePath_ = std::move(path); }

 private:
  std::string storePath_;
};

}  // namespace engine
