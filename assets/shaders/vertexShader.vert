attribute vec4 a_position;
uniform mat4 CC_MVPMatrix;
varying vec2 v_position;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_position = a_position.xy;
}
