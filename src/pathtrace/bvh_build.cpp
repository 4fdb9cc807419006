// The hierarchy's build: binned surface area heuristic, 16 bins per axis, without recursion.

#include <array>

#include "pathtrace/bvh.h"

namespace qor::pathtrace {
namespace {

// Turns a triangle list into a flat node array by working off an explicit stack of index ranges.
// Each range gets its bounds, then becomes a leaf or is cut in two: findSahSplit proposes the cut
// and partition reorders primIndex to match. Boxes and centroids stay in input order and are
// reached through primIndex, the one array that is permuted. Pending ranges never overlap, so a
// finished leaf keeps its slice and the triangles can be copied into leaf order at the very end.
constexpr int kBins = 16;
constexpr std::uint32_t kMaxLeaf = 8;

struct WorkItem {
    std::uint32_t node;
    std::uint32_t first;
    std::uint32_t count;
};

// The centroid at the upper end would land in bin kBins and is clamped into the last one: with
// cmin 0 and extent 2 the scale is 8, so c = 0.5 gives bin 4 and c = 2 gives 16, which becomes 15.
int binOf(float c, float cmin, float scale)
{
    return std::min(static_cast<int>((c - cmin) * scale), kBins - 1);
}

// In place: entries whose bin is below splitBin to the front; returns how many they are.
std::uint32_t partition(std::vector<std::uint32_t>& prim, const WorkItem& item, const std::vector<V3>& centroids,
                        int axis, int splitBin, float cmin, float scale)
{
    auto left = [&](std::int64_t k) { return binOf(centroids[prim[k]][axis], cmin, scale) < splitBin; };
    std::int64_t i = item.first;
    // Signed, because j ends at first − 1 when no entry goes left, which is −1 for a range
    // starting at 0.
    std::int64_t j = static_cast<std::int64_t>(item.first) + item.count - 1;
    for (;;) {
        while (i <= j && left(i)) ++i;
        while (j >= i && !left(j)) --j;
        if (i >= j) break;
        std::swap(prim[i], prim[j]);
        ++i;
        --j;
    }
    return static_cast<std::uint32_t>(i - item.first);
}

}  // namespace

float surfaceArea(const Box& b)
{
    const V3 d = b.hi - b.lo;
    // An empty box has extents of −2e30, whose products would overflow to infinity.
    if (d.x < 0.0F) return 0.0F;
    return 2.0F * (d.x * d.y + d.y * d.z + d.z * d.x);
}

float findSahSplit(const std::vector<std::uint32_t>& primIndex, std::uint32_t first, std::uint32_t count,
                   const Box& centroidBox, const std::vector<Box>& boxes, const std::vector<V3>& centroids,
                   int& axis, int& splitBin)
{
    float best = 1e30F;
    axis = -1;
    splitBin = 0;
    for (int a = 0; a < 3; ++a) {
        const float cmin = centroidBox.lo[a];
        const float extent = centroidBox.hi[a] - cmin;
        // Centroids that coincide on this axis can't be separated by it, and the scale would
        // divide by almost zero.
        if (extent < 1e-9F) continue;
        const float scale = static_cast<float>(kBins) / extent;
        std::array<Box, kBins> bin{};
        std::array<std::uint32_t, kBins> n{};
        for (std::uint32_t k = first; k < first + count; ++k) {
            const std::uint32_t p = primIndex[k];
            const int b = binOf(centroids[p][a], cmin, scale);
            bin[b].grow(boxes[p]);
            ++n[b];
        }
        std::array<std::uint32_t, kBins - 1> leftCount{};
        std::array<float, kBins - 1> leftArea{};
        Box acc;
        std::uint32_t sum = 0;
        // Entry k covers bins 0 to k, so the sweep from the right below can price each cut without
        // revisiting triangles.
        for (int k = 0; k < kBins - 1; ++k) {
            acc.grow(bin[k]);
            sum += n[k];
            leftCount[k] = sum;
            leftArea[k] = surfaceArea(acc);
        }
        Box right;
        std::uint32_t rightCount = 0;
        for (int b = kBins - 1; b >= 1; --b) {
            right.grow(bin[b]);
            rightCount += n[b];
            // Cuts with an empty side are skipped, so both children of a chosen split hold at
            // least one triangle.
            if (leftCount[b - 1] == 0 || rightCount == 0) continue;
            // Left undivided by the parent's area, which is why build compares it with count ×
            // area. Two triangles in area 3 and four in area 5 cost 2·3 + 4·5 = 26; against a node
            // of area 6 (6·6 = 36) the split wins.
            const float cost = static_cast<float>(leftCount[b - 1]) * leftArea[b - 1] +
                               static_cast<float>(rightCount) * surfaceArea(right);
            if (cost < best) {
                best = cost;
                axis = a;
                splitBin = b;
            }
        }
    }
    return best;
}

void Bvh::build(const std::vector<TriGeo>& input)
{
    // 1. Start afresh.
    nodes.clear();
    tris.clear();
    const auto n = static_cast<std::uint32_t>(input.size());
    primIndex.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) primIndex[i] = i;
    if (n == 0) return;
    // 2. Triangle boxes and their centres.
    std::vector<Box> boxes(n);
    std::vector<V3> centroids(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const TriGeo& t = input[i];
        boxes[i].grow(t.p0);
        boxes[i].grow(t.p0 + t.e1);
        boxes[i].grow(t.p0 + t.e2);
        centroids[i] = (boxes[i].lo + boxes[i].hi) * 0.5F;
    }
    // 3. The root and the work stack.
    nodes.reserve(2 * static_cast<std::size_t>(n));
    nodes.push_back({});
    std::vector<WorkItem> stack{{0, 0, n}};
    while (!stack.empty()) {
        // 4. The node's box and its centroid box.
        const WorkItem item = stack.back();
        stack.pop_back();
        Box box;
        Box cbox;
        for (std::uint32_t k = item.first; k < item.first + item.count; ++k) {
            box.grow(boxes[primIndex[k]]);
            cbox.grow(centroids[primIndex[k]]);
        }
        nodes[item.node].bmin = box.lo;
        nodes[item.node].bmax = box.hi;
        auto makeLeaf = [&] {
            nodes[item.node].leftFirst = item.first;
            nodes[item.node].count = item.count;
        };
        // 5.–8. Leaf, index halves, or the best binned split.
        if (item.count <= 2) {
            makeLeaf();
            continue;
        }
        int axis = -1;
        int splitBin = 0;
        const float cost = findSahSplit(primIndex, item.first, item.count, cbox, boxes, centroids, axis, splitBin);
        std::uint32_t leftCount = 0;
        // No axis separates the centroids. A range too big for a leaf is halved by position, so 9
        // triangles sharing one centroid become 4 and 5.
        if (axis < 0) {
            if (item.count <= kMaxLeaf) {
                makeLeaf();
                continue;
            }
            leftCount = item.count / 2;
        } else {
            if (cost >= static_cast<float>(item.count) * surfaceArea(box) && item.count <= kMaxLeaf) {
                makeLeaf();
                continue;
            }
            // Must equal the scale in findSahSplit: only then does every centroid fall into the
            // same bin again and leftCount match the split that was priced.
            const float scale = static_cast<float>(kBins) / (cbox.hi[axis] - cbox.lo[axis]);
            leftCount = partition(primIndex, item, centroids, axis, splitBin, cbox.lo[axis], scale);
        }
        // 9. Two children; the right one is taken next.
        const auto left = static_cast<std::uint32_t>(nodes.size());
        nodes[item.node].leftFirst = left;
        nodes[item.node].count = 0;
        // Both children are appended together, since the queries store only the left index and
        // boxHitPair reads the two nodes as one block.
        nodes.push_back({});
        nodes.push_back({});
        stack.push_back({left, item.first, leftCount});
        stack.push_back({left + 1, item.first + leftCount, item.count - leftCount});
    }
    // 10. The triangles in leaf order.
    tris.resize(n);
    for (std::uint32_t k = 0; k < n; ++k) tris[k] = input[primIndex[k]];
}

}  // namespace qor::pathtrace
