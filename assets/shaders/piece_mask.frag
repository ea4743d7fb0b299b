// A piece's window of the picture, cut by four edge masks. Each mask is drawn for the top side
// (coverage in alpha, tab above v = 0.75 of the quad); the other sides look at it rotated.
// An inverted side samples the mask exactly where the neighbour's tab was sampled, so tab and
// socket coverages add up to one, antialiased border included.
//
// The masks are the cells of one atlas, "_Masks" (its scale is one cell's size), so that every
// piece shares the material: the quad says which cell each side uses. a_quadData x, y, z, w are
// sides 1 to 4 (top, right, bottom, left): the mask's number, plus 0.5 for an inverted side.
// Cell n lies in column n mod columns and row n / columns, counted from the bottom.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

uniform sampler2D _MainTex;
uniform sampler2D _Masks;
uniform vec4 _Masks_ST;

varying vec2 v_uv;
varying vec2 v_quad;
varying vec4 v_masks;
varying vec4 v_inverted;
varying vec4 v_color;

// Half a texel of a cell: the mask tool's cells are 256 texels a side.
const float kHalfTexel = 0.5 / 256.0;

float SideCoverage(float mask, float inverted, vec2 p) {
  vec2 q = inverted > 0.5 ? vec2(1.0 - p.x, 1.5 - p.y) : p;
  // Clamped at the cell's edges as a texture of its own would be, never reaching a neighbour.
  q = clamp(q, kHalfTexel, 1.0 - kHalfTexel);
  float columns = floor(1.0 / _Masks_ST.x + 0.5);
  vec2 cell = vec2(mod(mask, columns), floor(mask / columns));
  float a = texture2D(_Masks, (cell + q) * _Masks_ST.xy).a;
  return inverted > 0.5 ? 1.0 - a : a;
}

void main() {
  vec2 q = v_quad;
  // Most of the quad lies outside the piece: what no side covers is left at once, which leaves
  // the target exactly as blending nothing over it would.
  float coverage = SideCoverage(v_masks.x, v_inverted.x, q);
  if (coverage <= 0.0) {
    discard;
  }
  coverage *= SideCoverage(v_masks.y, v_inverted.y, vec2(1.0 - q.y, q.x));
  if (coverage <= 0.0) {
    discard;
  }
  coverage *= SideCoverage(v_masks.z, v_inverted.z, vec2(1.0 - q.x, 1.0 - q.y));
  if (coverage <= 0.0) {
    discard;
  }
  coverage *= SideCoverage(v_masks.w, v_inverted.w, vec2(q.y, 1.0 - q.x));
  if (coverage <= 0.0) {
    discard;
  }
  // The window reaches past the picture's edges; the picture wraps around there.
  vec4 color = texture2D(_MainTex, fract(v_uv)) * v_color;
  gl_FragColor = vec4(color.rgb, color.a * coverage);
}
