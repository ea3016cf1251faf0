#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

// percSize: the part of the picture, from the top, still grey (1 all grey,
// 0 all coloured); blendGap: the soft band between grey and colour;
// percGray: how strongly the grey part is greyed (13.5 fully).
uniform float percGray;
uniform float percSize;
uniform float blendGap;

void main()
{
    vec4 c = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    float height = 1.0 - v_texCoord.y;
    float edge = 1.0 - percSize;
    float amount = blendGap > 0.0 ? smoothstep(edge, edge + blendGap, height) : step(edge, height);
    amount *= clamp(percGray / 13.5, 0.0, 1.0);
    gl_FragColor = vec4(mix(c.rgb, vec3(grey), amount), c.a);
}
