/*
 * Copies a triangle list into an Embree scene once, in the constructor, and then answers
 * nearest-hit and any-hit queries against it. Both queries fill the ray through one helper, so
 * they share the same limits and mask. Results come back in the hierarchy's own hit record, which
 * lets a caller compare the two field by field. The object owns the Embree device and scene for
 * its whole life.
 */
#pragma once
// Embree 3's single-ray queries over a triangle list: the independent reference that the tests and
// the benchmark hold the hierarchy against. The product never links Embree.

#include <embree3/rtcore.h>

#include <vector>

#include "pathtrace/bvh.h"

namespace qor::pathtrace::test {

class EmbreeReference {
public:
    explicit EmbreeReference(const std::vector<TriGeo>& tris)
    {
        device_ = rtcNewDevice(nullptr);
        scene_ = rtcNewScene(device_);
        RTCGeometry geom = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_TRIANGLE);
        // Embree allocates this buffer and the geometry owns it; the loop writes straight into it
        // and nothing here frees it.
        auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(geom, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                              3 * sizeof(float), 3 * tris.size()));
        auto* idx = static_cast<unsigned*>(rtcSetNewGeometryBuffer(geom, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                                                   3 * sizeof(unsigned), tris.size()));
        for (std::size_t k = 0; k < tris.size(); ++k) {
            const TriGeo& t = tris[k];
            // The corners are rebuilt from the first point and the two edges. Triangles share no
            // vertices, so order is kept and Embree's primitive number equals the index in the
            // input list.
            for (const V3& p : {t.p0, t.p0 + t.e1, t.p0 + t.e2}) {
                *v++ = p.x;
                *v++ = p.y;
                *v++ = p.z;
            }
            // Triangle 2 uses vertices 6, 7 and 8.
            for (unsigned j = 0; j < 3; ++j) idx[3 * k + j] = static_cast<unsigned>(3 * k + j);
        }
        rtcCommitGeometry(geom);
        rtcAttachGeometry(scene_, geom);
        // The scene holds its own reference once the geometry is attached, so the local one can
        // go.
        rtcReleaseGeometry(geom);
        rtcCommitScene(scene_);
    }
    // A copy would release the same scene and device a second time.
    EmbreeReference(const EmbreeReference&) = delete;
    EmbreeReference& operator=(const EmbreeReference&) = delete;
    ~EmbreeReference()
    {
        rtcReleaseScene(scene_);
        rtcReleaseDevice(device_);
    }

    /// The nearest hit between tMin and hit.t, in the hierarchy's record (prim = input index).
    bool intersect(V3 o, V3 d, float tMin, Hit& hit) const
    {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRayHit rh{};
        setRay(rh.ray, o, d, tMin, hit.t);
        // Embree leaves this field alone on a miss. The zero from the initialiser would read as a
        // hit on geometry 0.
        rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(scene_, &context, &rh);
        if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return false;
        hit = {rh.ray.tfar, rh.hit.u, rh.hit.v, static_cast<std::int32_t>(rh.hit.primID)};
        return true;
    }

    bool occluded(V3 o, V3 d, float tMin, float tMax) const
    {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRay ray{};
        setRay(ray, o, d, tMin, tMax);
        rtcOccluded1(scene_, &context, &ray);
        // Embree reports an occluded ray by setting tfar to minus infinity; otherwise tfar keeps
        // the limit passed in.
        return ray.tfar < 0.0F;
    }

private:
    static void setRay(RTCRay& ray, V3 o, V3 d, float tMin, float tMax)
    {
        ray.org_x = o.x;
        ray.org_y = o.y;
        ray.org_z = o.z;
        ray.dir_x = d.x;
        ray.dir_y = d.y;
        ray.dir_z = d.z;
        ray.tnear = tMin;
        ray.tfar = tMax;
        // All bits are set, so no geometry is masked out.
        ray.mask = 0xFFFFFFFFU;
        ray.flags = 0;
    }

    RTCDevice device_ = nullptr;
    RTCScene scene_ = nullptr;
};

}  // namespace qor::pathtrace::test
