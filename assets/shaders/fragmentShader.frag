#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_position;
uniform vec2 position;
uniform float lightSize;
uniform float darkness;
void main() {
    float d = distance(v_position, position);
    float a = smoothstep(lightSize * 0.8, lightSize, d) * darkness;
    gl_FragColor = vec4(0.0, 0.0, 0.0, a);
}
