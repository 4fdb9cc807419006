uniform int uFace;
in vec2 vUv;
out vec4 oColor;
void main() { oColor = vec4(envRadiance(cubeDir(uFace, vUv)), 1.0); }
