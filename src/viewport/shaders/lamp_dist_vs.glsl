#version 330 core
// A lamp's distance cube: the world position for the distance, the face's projection for the raster.
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
out vec3 vPos;
void main()
{
    vPos = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
