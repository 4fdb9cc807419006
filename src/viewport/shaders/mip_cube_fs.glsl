// One mipmap level of a cube face from the level above it (the cube's only level while this runs):
// the linear tap at the texel's centre is the mean of the 2 x 2 texels above.
uniform samplerCube uSrc;
uniform int uFace;
in vec2 vUv;
out vec4 oColor;
void main() { oColor = textureLod(uSrc, cubeDir(uFace, vUv), 0.0); }
