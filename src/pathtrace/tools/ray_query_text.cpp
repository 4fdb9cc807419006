// Build step of the ray-query shader: writes the rewritten program text to the file named by the
// first argument, for the GLSL compiler and the digest the build stores beside its SPIR-V.

#include <cstdio>
#include <fstream>

#include "pathtrace/ray_query_source.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qor_ray_query_text OUTPUT\n");
        return 2;
    }
    qor::pathtrace::ParamLayout layout;
    const std::string text = qor::pathtrace::rayQuerySource(layout);
    std::ofstream out(argv[1], std::ios::binary);
    out << text;
    out.close();
    return out ? 0 : 1;
}
