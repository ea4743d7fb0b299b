// The table under a board: a large quad; only its own 0..1 coordinates matter.
attribute vec3 a_position;
attribute vec2 a_uv;
attribute vec2 a_uvQuad;
attribute vec4 a_color;

uniform mat4 u_viewProj;

varying vec2 v_quad;
varying vec4 v_color;

void main() {
  v_quad = a_uvQuad;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
