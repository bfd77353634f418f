// Far scenery: not bent and not fogged, but sinking into the fog's colour towards its foot.
//
//   COLOR_MODE_FULL          one colour, _Color
//   COLOR_MODE_GRADIENT      _GradientA at the foot to _GradientB at _GradientHeight
//   otherwise                the vertex colours
#include "common.glsl"
#include "mesh.glsl"

varying vec4 vColor;

#ifdef VERTEX

uniform LinearColor _Color;      // = 1 1 1 1
uniform LinearColor _GradientA;  // = 1 1 1 1
uniform LinearColor _GradientB;  // = 1 1 1 1
uniform float _GradientHeight;   // = 200
uniform float _Haze;             // = 0.3
uniform vec4 _HazeHeights;       // = -110 90 0 0

void main() {
    mat3x4 rows = ModelRows();
    vec3 position = PlacePoint(rows, aPosition);
#if defined(COLOR_MODE_FULL)
    vec3 color = _Color.rgb;
#elif defined(COLOR_MODE_GRADIENT)
    vec3 color = mix(_GradientA.rgb, _GradientB.rgb, clamp(aPosition.y / _GradientHeight, 0.0, 1.0));
#else
    vec3 color = aColor.rgb;
#endif
    color *= 0.88 + 0.2 * dot(PlaceNormal(rows, aNormal), view.toSun.xyz);

    float height = position.y + view.cameraPosition.y;
    float risen = clamp((height - _HazeHeights.x) / (_HazeHeights.y - _HazeHeights.x), 0.0, 1.0);
    vColor = vec4(mix(EncodeSrgb(color), view.fogColor.rgb, mix(1.0, _Haze, risen)), 1.0);
    gl_Position = Project(position);
}

#else

void main() { fragColor = vColor; }

#endif
