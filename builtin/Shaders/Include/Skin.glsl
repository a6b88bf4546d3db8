// Carries a model's vertex into the world, through its bones when it has some.
#ifdef VERTEX
#ifdef SKINNED
// One row of texels for each bone, holding the four columns of its matrix.
uniform sampler2D u_bones;

mat4 Bone(float index) {
  int row = int(index);
  return mat4(texelFetch(u_bones, ivec2(0, row), 0), texelFetch(u_bones, ivec2(1, row), 0),
              texelFetch(u_bones, ivec2(2, row), 0), texelFetch(u_bones, ivec2(3, row), 0));
}

mat4 VertexToWorld() {
  return Bone(a_joints.x) * a_weights.x + Bone(a_joints.y) * a_weights.y + Bone(a_joints.z) * a_weights.z +
         Bone(a_joints.w) * a_weights.w;
}
#else
mat4 VertexToWorld() {
  return u_localToWorld;
}
#endif
#endif
