// A flat colour: the vertex colour (the material's "_Color").
precision mediump float;

varying vec4 v_color;

void main() {
  gl_FragColor = v_color;
}
