// Unlit quads and ribbons that fade out in the fog.
//
//   TEXTURE_ENABLED  multiplied by _MainTex
//   BILLBOARD        the mesh's xy plane turns to the camera
#include "common.glsl"
#include "mesh.glsl"

varying vec4 vColor;
varying vec2 vUv;

#ifdef VERTEX

uniform vec4 _Color;          // = 1 1 1 1
uniform vec4 _MainTex_ST;     // = 1 1 0 0
uniform float _Displacement;  // = 0
// Raises the whole mesh, in world units, as for a shadow on deep snow.
uniform float _Lift;          // = 0

void main() {
    mat3x4 rows = ModelRows();
#ifdef BILLBOARD
    float scale = length(vec4(0.0, 1.0, 0.0, 0.0) * rows);
    vec3 position = PlacePoint(rows, vec3(0.0)) + (view.viewRight * aPosition.x + view.viewUp * aPosition.y).xyz * scale;
#else
    vec3 position = PlacePoint(rows, aPosition);
#endif
    position += vec3(0.0, _Lift, _Displacement);
    vec4 color = aColor * _Color;
    vColor = vec4(color.rgb, 1.0) * (color.a * (1.0 - FogAmount(position)));
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = Project(Bend(position));
}

#else

uniform sampler2D _MainTex;

void main() {
#ifdef TEXTURE_ENABLED
    fragColor = vColor * texture(_MainTex, vUv);
#else
    fragColor = vColor;
#endif
}

#endif
