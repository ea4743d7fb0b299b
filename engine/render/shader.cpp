/*
 * Keeps a program's name and its two sources as given; nothing is compiled here.
 */
#include "engine/render/shader.h"

#include <utility>

namespace engine {

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {
  SetName(std::move(name));
}

}  // namespace engine
