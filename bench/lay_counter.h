#pragma once
// Counts the calls of qor::layout::layPattern made by the library. A program that includes this
// header (once) is linked with --wrap of the function (qor_count_lays in the top CMakeLists.txt), so
// every call from the library comes to countedLayPattern first and `lays` counts it.

#include <atomic>
#include <cstdint>

#include "layout/lay_pattern.h"

namespace qor::bench {

/// The lays so far, summed over all threads.
inline std::atomic<std::int64_t> lays{0};

}  // namespace qor::bench

// The mangled name of qor::layout::layPattern(const Shape&, const LayoutParams&, CutMeasure).
#define QOR_LAY_PATTERN "_ZN3qor6layout10layPatternERKNS_4geom5ShapeERKNS0_12LayoutParamsENS0_10CutMeasureE"
qor::layout::LayoutResult realLayPattern(const qor::geom::Shape& face, const qor::layout::LayoutParams& params,
                                         qor::layout::CutMeasure measure) asm("__real_" QOR_LAY_PATTERN);
qor::layout::LayoutResult countedLayPattern(const qor::geom::Shape& face, const qor::layout::LayoutParams& params,
                                            qor::layout::CutMeasure measure) asm("__wrap_" QOR_LAY_PATTERN);

qor::layout::LayoutResult countedLayPattern(const qor::geom::Shape& face, const qor::layout::LayoutParams& params,
                                            qor::layout::CutMeasure measure)
{
    qor::bench::lays.fetch_add(1, std::memory_order_relaxed);
    return realLayPattern(face, params, measure);
}
