// A felt table: a soft light in the middle fading to darker edges, with a fine grain so that
// large flat areas do not band.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

uniform vec4 _Centre;
uniform vec4 _Edge;

varying vec2 v_quad;
varying vec4 v_color;

float Grain(vec2 p) {
  return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

void main() {
  // The quad is twice as wide as high; measure the light's falloff in its own proportions.
  vec2 d = (v_quad - 0.5) * vec2(2.0, 1.0);
  float light = smoothstep(0.62, 0.0, length(d));
  vec3 colour = mix(_Edge.rgb, _Centre.rgb, light);
  colour += (Grain(floor(gl_FragCoord.xy)) - 0.5) * 0.025;
  gl_FragColor = vec4(colour, 1.0) * v_color;
}
