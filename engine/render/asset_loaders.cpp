/*
 * Builds textures, pictures, shaders and materials from files on behalf of the resource store.
 * RegisterRenderLoaders binds each type to file extensions, and the store hands a loader a request
 * with the store path, the file and the store itself. Composite assets go back through that store
 * for their parts: a picture asks for its texture, a material for its shader and textures. A null
 * result means the load failed, and a failed part fails the asset that needs it.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/file_bytes.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/resource_store.h"
#include "engine/render/material.h"
#include "engine/render/picture.h"
#include "engine/render/render_module.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/texture_scale.h"

namespace engine {

namespace {

// Larger files are refused before reading: no valid texture of 4096² needs more.
constexpr std::uintmax_t kMaxImageFileBytes = 128u * 1024 * 1024;

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

// The test is on the start of the path and is case-sensitive: "Pictures/a.png" counts,
// "ui/Pictures/a.png" does not. It decides both the scaling and the default wrap in LoadTexture.
bool IsPicture(const std::string& storePath) {
  return storePath.starts_with("Pictures/");
}

// A picture larger than the boards can draw is scaled down to fit, keeping its aspect, so that
// every picture shown in a menu can be played.
std::shared_ptr<Texture> FitPicture(std::shared_ptr<Texture> texture, int maxSide) {
  const glm::ivec2 size{texture->Width(), texture->Height()};
  const glm::ivec2 fitted = FitWithin(size, maxSide);
  // An unchanged size means the texture already fits, so the same object goes back without a copy
  // of its pixels.
  if (fitted == size) {
    return texture;
  }
  // The result is a new object that takes over only the name and the scaled pixels. Wrap and
  // filter set on the old texture would be lost, which is why LoadTexture sets them after this
  // call.
  auto scaled = std::make_shared<Texture>(fitted.x, fitted.y, texture->Name());
  scaled->SetPixels(ScaleDownByArea(texture->Pixels(), size, fitted));
  Log("Texture " + Quoted(texture->Name()) + ": " + std::to_string(size.x) + "x" +
      std::to_string(size.y) + " pixels scaled down to " + std::to_string(fitted.x) + "x" +
      std::to_string(fitted.y) + " (pictures are at most " + std::to_string(maxSide) + " a side)");
  return scaled;
}

// Works in a fixed order: read, decode, fit, default wrap, then the optional settings file, so
// that later steps override earlier ones. Only a failed read or decode makes it return null.
std::shared_ptr<Texture> LoadTexture(const LoadRequest& request, int pictureMaxSide) {
  std::string reason;
  const auto bytes = ReadFileBytes(request.file, kMaxImageFileBytes, reason);
  if (!bytes) {
    LogError("Texture " + Quoted(request.storePath) + ": cannot read " + request.file.string() +
             " (" + reason + ")");
    return nullptr;
  }
  auto texture = Texture::Decode(*bytes, request.storePath);
  if (!texture) {
    return nullptr;
  }
  if (IsPicture(request.storePath)) {
    texture = FitPicture(std::move(texture), pictureMaxSide);
  }
  // Pictures repeat by default and other textures clamp; the settings file below may change
  // either.
  texture->SetWrap(IsPicture(request.storePath) ? TextureWrap::Repeat : TextureWrap::Clamp);
  std::filesystem::path sidecar = request.file;
  // The suffix is appended to the full file name, not swapped for the extension: "cat.png" looks
  // for "cat.png.json".
  sidecar += ".json";
  if (std::filesystem::exists(sidecar)) {
    // Settings are optional: if they cannot be read or are not an object, the texture is still
    // returned with its defaults.
    if (auto json = ReadJsonFile(sidecar, "texture settings"); json && json->is_object()) {
      const std::string wrap = json->value("wrap", "");
      const std::string filter = json->value("filter", "");
      // A word other than the two known ones matches neither branch and leaves the wrap as it was;
      // the filter below works the same way.
      if (wrap == "repeat") {
        texture->SetWrap(TextureWrap::Repeat);
      } else if (wrap == "clamp") {
        texture->SetWrap(TextureWrap::Clamp);
      }
      if (filter == "point") {
        texture->SetFilter(TextureFilter::Point);
      } else if (filter == "bilinear") {
        texture->SetFilter(TextureFilter::Bilinear);
      }
    }
  }
  return texture;
}

// An image file is registered both as a texture and as a picture. Asking the store for the texture
// under the same path sends it through LoadTexture, so the picture gets the fitted pixels and the
// wrap settings.
std::shared_ptr<Picture> LoadWholePicture(const LoadRequest& request) {
  auto texture = request.store.Load<Texture>(request.storePath);
  if (!texture) {
    return nullptr;  // the texture loader said why
  }
  return std::make_shared<Picture>(texture, request.storePath);
}

// Builds a picture from a JSON description that names a texture and, optionally, a pixel rectangle
// within it. Without "rect" the picture is made from the texture alone, as in LoadWholePicture.
std::shared_ptr<Picture> LoadPictureRegion(const LoadRequest& request) {
  auto json = ReadJsonFile(request.file, "picture " + Quoted(request.storePath));
  if (!json) {
    return nullptr;
  }
  // On JSON that is not an object, find returns end(), so both lookups can run before the
  // is_object check below.
  const auto texturePath = json->find("texture");
  const auto rect = json->find("rect");
  if (!json->is_object() || texturePath == json->end() || !texturePath->is_string()) {
    LogError("Picture " + Quoted(request.storePath) + ": needs \"texture\": a store path");
    return nullptr;
  }
  auto texture = request.store.Load<Texture>(texturePath->get<std::string>());
  if (!texture) {
    return nullptr;
  }
  if (rect == json->end()) {
    return std::make_shared<Picture>(texture, request.storePath);
  }
  if (!rect->is_array() || rect->size() != 4 ||
      !std::all_of(rect->begin(), rect->end(), [](const auto& v) { return v.is_number(); })) {
    LogError("Picture " + Quoted(request.storePath) + ": \"rect\" must be [x, y, width, height]");
    return nullptr;
  }
  // Fractions are accepted by the number check but cut off here: 10.7 becomes 10.
  return std::make_shared<Picture>(texture,
                                   PixelRect{(*rect)[0].get<int>(), (*rect)[1].get<int>(),
                                             (*rect)[2].get<int>(), (*rect)[3].get<int>()},
                                   request.storePath);
}

// The request names the vertex file, and the fragment file must lie beside it under the same name:
// "ui.vert" pairs with "ui.frag". Both are read before either is tested, so a failed vertex read
// does not skip the fragment read.
std::shared_ptr<Shader> LoadShader(const LoadRequest& request) {
  std::filesystem::path fragmentFile = request.file;
  fragmentFile.replace_extension(".frag");
  auto vertex = ReadTextFile(request.file, "vertex shader " + Quoted(request.storePath));
  auto fragment = ReadTextFile(fragmentFile, "fragment shader " + Quoted(request.storePath));
  if (!vertex || !fragment) {
    return nullptr;
  }
  return std::make_shared<Shader>(request.storePath, *vertex, *fragment);
}

// Writes `size` consecutive floats starting at `out`; callers pass the address of a glm vector's
// first component. The length must match exactly. On false, earlier elements may already be
// written: [1, "a"] stores 1 and then fails, so callers must discard the target.
bool ReadVec(const nlohmann::json& json, int size, float* out) {
  if (!json.is_array() || static_cast<int>(json.size()) != size) {
    return false;
  }
  for (int i = 0; i < size; ++i) {
    if (!json[i].is_number()) {
      return false;
    }
    out[i] = json[i].get<float>();
  }
  return true;
}

// Fills the material from its JSON; returns the reason on failure, empty when fine.
std::string ReadMaterial(const nlohmann::json& json, Material& material, ResourceStore& store) {
  // Each section is optional, and a missing one leaves the material's own values alone. Settings
  // are applied as they are read, so an error further down leaves the material half filled.
  if (const auto it = json.find("transparent"); it != json.end()) {
    if (!it->is_boolean()) {
      return "\"transparent\" must be true or false";
    }
    material.SetTransparent(it->get<bool>());
  }
  if (const auto it = json.find("textures"); it != json.end()) {
    if (!it->is_object()) {
      return "\"textures\" must be an object";
    }
    for (const auto& [name, entry] : it->items()) {
      // An entry may be a store path, null or an object. `path` points at whichever JSON value
      // holds the texture, so the three forms share the code below.
      const nlohmann::json* path = &entry;
      if (entry.is_object()) {
        glm::vec2 scale{1, 1}, offset{0, 0};
        if (entry.contains("scale") && !ReadVec(entry["scale"], 2, &scale.x)) {
          return "texture " + Quoted(name) + ": \"scale\" must be [x, y]";
        }
        if (entry.contains("offset") && !ReadVec(entry["offset"], 2, &offset.x)) {
          return "texture " + Quoted(name) + ": \"offset\" must be [x, y]";
        }
        // Both setters run for every object entry: a missing scale is set to (1, 1) and a missing
        // offset to (0, 0).
        material.SetTextureScale(name, scale);
        material.SetTextureOffset(name, offset);
        // A static null value gives `path` something to point at that outlives this block. An
        // object without "texture", such as {"scale": [2, 2]}, thus behaves as if it had said
        // null.
        static const nlohmann::json kNone;
        path = entry.contains("texture") ? &entry["texture"] : &kNone;
      }
      if (path->is_null()) {
        material.SetTexture(name, nullptr);
      } else if (path->is_string()) {
        auto texture = store.Load<Texture>(path->get<std::string>());
        if (!texture) {
          return "texture " + Quoted(name) + ": " + Quoted(path->get<std::string>()) +
                 " could not be loaded";
        }
        material.SetTexture(name, texture);
      } else {
        return "texture " + Quoted(name) + " must be a store path, null or an object";
      }
    }
  }
  if (const auto it = json.find("floats"); it != json.end()) {
    if (!it->is_object()) {
      return "\"floats\" must be an object";
    }
    for (const auto& [name, value] : it->items()) {
      if (!value.is_number()) {
        return "float " + Quoted(name) + " must be a number";
      }
      material.SetFloat(name, value.get<float>());
    }
  }
  if (const auto it = json.find("colors"); it != json.end()) {
    if (!it->is_object()) {
      return "\"colors\" must be an object";
    }
    for (const auto& [name, value] : it->items()) {
      glm::vec4 color{1};
      // Alpha is required: an array of three numbers is rejected.
      if (!ReadVec(value, 4, &color.x)) {
        return "colour " + Quoted(name) + " must be [r, g, b, a]";
      }
      material.SetColor(name, color);
    }
  }
  return {};
}

// The shader is loaded first because the material is constructed with it. The remaining properties
// are then filled in by ReadMaterial, and a material that fails there is dropped, so no
// half-filled one reaches the caller.
std::shared_ptr<Material> LoadMaterial(const LoadRequest& request) {
  const std::string what = "material " + Quoted(request.storePath);
  auto json = ReadJsonFile(request.file, what);
  if (!json) {
    return nullptr;
  }
  // The order matters: indexing by key needs an object, and contains must come first because
  // operator[] on a mutable JSON object would insert a missing key.
  if (!json->is_object() || !json->contains("shader") || !(*json)["shader"].is_string()) {
    LogError("Material " + Quoted(request.storePath) + " (" + request.file.string() +
             "): needs \"shader\": a store path");
    return nullptr;
  }
  auto shader = request.store.Load<Shader>((*json)["shader"].get<std::string>());
  if (!shader) {
    LogError("Material " + Quoted(request.storePath) + ": shader " +
             Quoted((*json)["shader"].get<std::string>()) + " could not be loaded");
    return nullptr;
  }
  auto material = std::make_shared<Material>(shader, request.storePath);
  if (const std::string reason = ReadMaterial(*json, *material, request.store); !reason.empty()) {
    LogError("Material " + Quoted(request.storePath) + " (" + request.file.string() +
             "): " + reason);
    return nullptr;
  }
  return material;
}

}  // namespace

// Must run before the store is asked for any of these types. Extensions overlap on purpose: ".png"
// serves Texture and Picture, ".json" serves Picture and Material, and the requested type picks
// the loader. The size limit is captured by value, so it stays valid after this function returns.
void RegisterRenderLoaders(ResourceStore& store, int pictureMaxSide) {
  store.RegisterLoader<Texture>({".png", ".jpg", ".jpeg"},
                                [pictureMaxSide](const LoadRequest& request) {
                                  return LoadTexture(request, pictureMaxSide);
                                });
  store.RegisterLoader<Picture>({".png", ".jpg", ".jpeg"}, LoadWholePicture);
  store.RegisterLoader<Picture>({".json"}, LoadPictureRegion);
  store.RegisterLoader<Shader>({".vert"}, LoadShader);
  store.RegisterLoader<Material>({".json"}, LoadMaterial);
}

}  // namespace engine
