#pragma once

#include <string>

// The two calls the platform makes on the GL context it created, kept here with the other GL
// calls. Both need a current context.
namespace engine::gl {

// GL_RENDERER of the current context ("llvmpipe (LLVM ...)"), or "unknown renderer".
std::string CurrentRendererName();

// Blocks until the context has carried out every command given so far.
void FinishCommands();

}  // namespace engine::gl
