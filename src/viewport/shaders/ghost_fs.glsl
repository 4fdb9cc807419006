#version 330 core
// Overlay lines into the ghost layer (output 1); segments facing away are dropped.
in vec4 vColor;
in float vFacing;
layout(location = 1) out vec4 oGhost;
void main()
{
    if (vFacing < 0.0) discard;
    oGhost = vColor;
}
