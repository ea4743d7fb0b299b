#pragma once

#include <memory>
#include <string>

namespace engine {

// Shared between an object and every Ref to it; outlives the object so that handles can tell
// it is gone.
struct ObjectControl {
  bool alive = true;
};

// Base of everything with a name and a lifetime the engine tracks: scene objects, components,
// assets. Not copyable: identity matters (references, the bus's targets).
class Object {
 public:
  explicit Object(std::string name = {});
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  bool IsAlive() const { return control_->alive; }

  // The name while alive, "null" once destroyed. Read through a Ref when the object may be
  // gone: a Ref's ToString() is "null" for an empty or dead handle.
  virtual std::string ToString() const;

  const std::shared_ptr<ObjectControl>& Control() const { return control_; }

 private:
  std::string name_;
  std::shared_ptr<ObjectControl> control_;
};

}  // namespace engine
