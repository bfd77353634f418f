// What the shaders of a canvas share: unlit triangles with a colour and an extra value for each vertex.
#include "common.glsl"

varying vec4 vColor;
varying vec2 vUv;
varying vec2 vExtra;

#ifdef VERTEX

layout(location = 3) in vec4 aExtra;  // z is the alpha of the canvas groups, which aColor includes.
layout(location = 6) in mat3x4 aModelRows;

uniform vec4 _Color;  // = 1 1 1 1

void main() {
    vec4 color = aColor * _Color;
#ifdef GLYPHS
    // Outline and shadow fade ahead of the face, or they would show through it and darken it.
    if (aExtra.x < 0.5) color.a *= aExtra.z * aExtra.z;
#endif
    vColor = vec4(color.rgb * color.a, color.a);
    vUv = aUv;
    vExtra = aExtra.xy;
    gl_Position = Project(vec4(aPosition, 1.0) * aModelRows);
}

#endif
