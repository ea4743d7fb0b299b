// A piece's window of the picture, cut by four edge masks. Each mask is drawn for the top side
// (coverage in alpha, tab above v = 0.75 of the quad); the other sides look at it rotated.
// An inverted side samples the mask exactly where the neighbour's tab was sampled, so tab and
// socket coverages add up to one, antialiased border included.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

uniform sampler2D _MainTex;
uniform sampler2D _Side1;
uniform sampler2D _Side2;
uniform sampler2D _Side3;
uniform sampler2D _Side4;
uniform float _Invert1;
uniform float _Invert2;
uniform float _Invert3;
uniform float _Invert4;

varying vec2 v_uv;
varying vec2 v_quad;
varying vec4 v_color;

float SideCoverage(sampler2D mask, vec2 p, float inverted) {
  if (inverted > 0.5) {
    return 1.0 - texture2D(mask, vec2(1.0 - p.x, 1.5 - p.y)).a;
  }
  return texture2D(mask, p).a;
}

void main() {
  vec2 q = v_quad;
  float coverage = SideCoverage(_Side1, q, _Invert1);
  coverage *= SideCoverage(_Side2, vec2(1.0 - q.y, q.x), _Invert2);
  coverage *= SideCoverage(_Side3, vec2(1.0 - q.x, 1.0 - q.y), _Invert3);
  coverage *= SideCoverage(_Side4, vec2(q.y, 1.0 - q.x), _Invert4);
  // The window reaches past the picture's edges; the picture wraps around there.
  vec4 color = texture2D(_MainTex, fract(v_uv)) * v_color;
  gl_FragColor = vec4(color.rgb, color.a * coverage);
}
