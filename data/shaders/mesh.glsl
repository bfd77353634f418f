// Vertex inputs of a Mesh, placed by an instance's matrix or by bones. aColor is linear here.

#ifdef VERTEX

layout(location = 3) in vec3 aNormal;

#ifdef SKINNED
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat3x4 bones[64];

mat3x4 ModelRows() {
    ivec4 joints = ivec4(aJoints);
    return bones[joints.x] * aWeights.x + bones[joints.y] * aWeights.y + bones[joints.z] * aWeights.z +
           bones[joints.w] * aWeights.w;
}
#else
layout(location = 6) in mat3x4 aModelRows;

mat3x4 ModelRows() { return aModelRows; }
#endif

vec3 PlacePoint(mat3x4 rows, vec3 point) { return vec4(point, 1.0) * rows; }

// Dividing by the squared scale keeps normals upright under stretch and squash.
vec3 PlaceNormal(mat3x4 rows, vec3 normal) {
    vec3 scale2 = rows[0].xyz * rows[0].xyz + rows[1].xyz * rows[1].xyz + rows[2].xyz * rows[2].xyz;
    return normalize(vec4(normal / max(scale2, 1e-12), 0.0) * rows);
}

#endif
