// What the shaders of a canvas share: unlit triangles with a colour and an extra value for each vertex.
#include "common.glsl"

varying vec4 vColor;
varying vec2 vUv;
varying vec2 vExtra;

#ifdef VERTEX

layout(location = 3) in vec4 aExtra;
layout(location = 6) in mat3x4 aModelRows;

uniform vec4 _Color;  // = 1 1 1 1

void main() {
    vec4 color = aColor * _Color;
    vColor = vec4(color.rgb * color.a, color.a);
    vUv = aUv;
    vExtra = aExtra.xy;
    gl_Position = Project(vec4(aPosition, 1.0) * aModelRows);
}

#endif
