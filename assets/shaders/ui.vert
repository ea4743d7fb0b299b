// Shared by the unlit shaders: positions are already in world (or screen) space.
attribute vec3 a_position;
attribute vec2 a_uv;
attribute vec2 a_uvQuad;
attribute vec4 a_color;

uniform mat4 u_viewProj;

varying vec2 v_uv;
varying vec2 v_uvQuad;
varying vec4 v_color;

void main() {
  v_uv = a_uv;
  v_uvQuad = a_uvQuad;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
