// The overlay's default: texture (white when none) times the vertex colour, clamped.
// High precision where there is any: mediump cannot address every texel of a large atlas.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

uniform sampler2D _MainTex;

varying vec2 v_uv;
varying vec4 v_color;

void main() {
  gl_FragColor = texture2D(_MainTex, v_uv) * v_color;
}
