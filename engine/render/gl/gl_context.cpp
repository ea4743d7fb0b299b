/*
 * Reads the driver's renderer name and waits for queued GL work, both on the current context.
 */
#include "engine/render/gl/gl_context.h"

#include <GLES2/gl2.h>

namespace engine::gl {

std::string CurrentRendererName() {
  const GLubyte* name = glGetString(GL_RENDERER);
  return name != nullptr ? reinterpret_cast<const char*>(name) : "unknown renderer";
}

void FinishCommands() {
  glFinish();
}

}  // namespace engine::gl
