// Drawing layer of a jigsaw piece: a quad two cells wide and high, centred on the cell.
// a_quadData holds the four sides' edge masks (see piece_mask.frag).
attribute vec3 a_position;
attribute vec2 a_uv;
attribute vec2 a_uvQuad;
attribute vec4 a_color;
attribute vec4 a_quadData;

uniform mat4 u_viewProj;

varying vec2 v_uv;
varying vec2 v_quad;
varying vec4 v_color;
varying vec4 v_masks;
varying vec4 v_inverted;

void main() {
  v_uv = a_uv;
  v_quad = a_uvQuad;
  v_color = a_color;
  v_masks = floor(a_quadData);
  v_inverted = step(0.25, a_quadData - v_masks);
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
