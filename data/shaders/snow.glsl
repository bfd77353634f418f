// A lit surface that sinks, and turns to _IndentColor, where the red of _IndentTex says that it was trodden.
#include "common.glsl"
#include "mesh.glsl"

varying vec4 vColor;

#ifdef VERTEX

uniform sampler2D _IndentTex;
uniform LinearColor _Color;        // = 1 1 1 1
uniform LinearColor _IndentColor;  // = 0.62 0.74 0.92 1
uniform float _IndentDepth;        // = 1.5

void main() {
    mat3x4 rows = ModelRows();
    float indent = textureLod(_IndentTex, aUv, 0.0).r;
    vec3 position = PlacePoint(rows, aPosition) - vec3(0.0, indent * _IndentDepth, 0.0);
    float sun = max(dot(PlaceNormal(rows, aNormal), view.toSun.xyz), 0.0);
    vec3 color = aColor.rgb * mix(_Color.rgb, _IndentColor.rgb, indent) * (view.skyLight.rgb + view.sunColor.rgb * sun);
    vColor = vec4(mix(EncodeSrgb(color), view.fogColor.rgb, FogAmount(position)), 1.0);
    gl_Position = Project(Bend(position));
}

#else

void main() { fragColor = vColor; }

#endif
