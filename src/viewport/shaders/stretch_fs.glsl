#version 330 core
// A frame drawn at a lower scale stretched over the view, filtered as a linear blit.
uniform sampler2D uSrc;
in vec2 vUv;
out vec4 oColor;
void main() { oColor = texture(uSrc, vUv); }
