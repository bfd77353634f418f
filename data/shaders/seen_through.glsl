// A flat shape with a bright edge, for what shows through whatever covers it: drawn with `depthCompare: Greater` and
// no depth of its own, before the thing itself is drawn over it where it is in plain view.
#include "common.glsl"
#include "mesh.glsl"

varying vec4 vColor;

#ifdef VERTEX

uniform LinearColor _Color;     // = 0.011 0.028 0.1 1
uniform LinearColor _RimColor;  // = 0.35 0.9 1 1
// Units towards the eye that it is drawn from, so that only what stands further than this in front of it covers it:
// not the ground that it stands on, nor snow about its feet.
uniform float _Nearer;          // = 2

void main() {
    mat3x4 rows = ModelRows();
    vec3 position = PlacePoint(rows, aPosition);
    vec3 toEye = -normalize(mix(position, view.viewDirection.xyz, view.viewDirection.w));
    float edge = 1.0 - clamp(dot(PlaceNormal(rows, aNormal), toEye), 0.0, 1.0);
    vColor = vec4(EncodeSrgb(mix(_Color.rgb, _RimColor.rgb, edge * edge)), 1.0);
    gl_Position = Project(Bend(position + toEye * _Nearer));
}

#else

void main() { fragColor = vColor; }

#endif
