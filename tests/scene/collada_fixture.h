#pragma once
// COLLADA documents for the import tests: one triangle geometry "g", the given node library and
// visual scenes, and the scene to show.

#include <string>

namespace qor::scene::test {

/// A COLLADA 1.4.1 document around the library of nodes and visual scenes given whole (with their own
/// elements), showing the visual scene of the id.
inline std::string colladaDocument(const std::string& libraries, const std::string& shownScene)
{
    return R"(<?xml version="1.0"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
<library_geometries><geometry id="g"><mesh>
<source id="p"><float_array id="pa" count="9">0 0 0 1 0 0 0 1 0</float_array>
<technique_common><accessor source="#pa" count="3" stride="3"><param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/></accessor></technique_common></source>
<vertices id="v"><input semantic="POSITION" source="#p"/></vertices>
<triangles count="1"><input semantic="VERTEX" source="#v" offset="0"/><p>0 1 2</p></triangles>
</mesh></geometry></library_geometries>
)" + libraries + R"(
<scene><instance_visual_scene url="#)" + shownScene + R"("/></scene></COLLADA>
)";
}

}  // namespace qor::scene::test
