# Writes the ray-query SPIR-V (SPV) and the SHA-256 of the text it was compiled from (TEXT) into one
# C++ source (OUT) as the byte array and digest that rayQuerySpirv and rayQuerySourceDigest read.
file(READ ${SPV} hex HEX)
file(SHA256 ${TEXT} digest)
string(LENGTH "${hex}" length)
math(EXPR bytes "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" body "${body}")
file(WRITE ${OUT} "// Generated at build time from the rewritten ray-query shader.\n#include <cstddef>\n\n"
  "namespace qor::pathtrace::detail {\n\nextern const unsigned char kRayQuerySpirvBytes[];\n"
  "extern const std::size_t kRayQuerySpirvSize;\nextern const char kRayQuerySourceDigest[];\n\n"
  "const unsigned char kRayQuerySpirvBytes[] = {\n${body}\n};\n"
  "const std::size_t kRayQuerySpirvSize = ${bytes};\n"
  "const char kRayQuerySourceDigest[] = \"${digest}\";\n\n}  // namespace qor::pathtrace::detail\n")
