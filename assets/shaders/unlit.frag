// Texture times colour. Repeat addressing is done here with fract(), because GLES2 clamps
// non-power-of-two textures.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

uniform sampler2D _MainTex;
uniform float _MainTex_Repeat;

varying vec2 v_uv;
varying vec4 v_color;

vec2 wrapUv(vec2 uv, float repeat) {
  return mix(clamp(uv, 0.0, 1.0), fract(uv), repeat);
}

void main() {
  gl_FragColor = texture2D(_MainTex, wrapUv(v_uv, _MainTex_Repeat)) * v_color;
}
