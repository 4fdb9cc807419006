#version 330 core
// Overlay lines into the ghost layer (drawn with attachment 1 as the only buffer); segments facing away are dropped.
in vec4 vColor;
in float vFacing;
layout(location = 0) out vec4 oGhost;
void main()
{
    if (vFacing < 0.0) discard;
    oGhost = vColor;
}
