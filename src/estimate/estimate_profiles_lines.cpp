// The estimate's profile lines: the runs that carry an article, totalled per article over the
// project, cut from the article's pieces first fit decreasing, and priced per piece. Declared in
// estimate_profiles.h.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "base/translation.h"
#include "estimate/estimate_model.h"
#include "estimate/estimate_profiles.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::model {

namespace {

// The runs' lengths per article id, ascending; entries that match no run add nothing.
std::map<std::string, std::vector<double>> runLengthsByArticle(const Project& project)
{
    std::map<std::string, std::vector<double>> lists;
    for (const Room& room : project.rooms) {
        if (room.profiles.empty()) continue;
        const std::vector<ProfileRun> runs = profileRuns(room);
        for (const EdgeProfile& entry : room.profiles) {
            const auto run = std::find_if(runs.begin(), runs.end(), [&](const ProfileRun& r) { return r.key == entry.edge; });
            if (run == runs.end()) continue;
            std::vector<double>& list = lists[entry.sku];
            for (const ProfileSegment& s : run->segments) list.push_back(geom::length(s.b - s.a));
        }
    }
    return lists;
}

EstimateLine profileLine(const std::string& id, const std::vector<double>& lengths, const Catalog& catalog,
                         double kerf, ProjectEstimate& estimate)
{
    const Sku* sku = findSku(catalog, id);
    const double pieceLength = sku ? profilePieceLength(*sku) : 2500.0;
    const CutPlan plan = cutProfiles(lengths, pieceLength, kerf);
    EstimateLine line;
    line.kind = "profile";
    line.key = id;
    line.bought = plan.pieces;
    line.lengthM = std::round(plan.length / 10.0) / 100.0;
    if (plan.pieces > 0) line.overagePct = plan.waste * 100.0 / (plan.pieces * pieceLength);
    if (!sku) {
        line.name = trArgs("%1 (нет в каталоге)", id);
        estimate.warnings.push_back(trArgs("Погонаж %1 не найден в каталоге — в смете без цены", id));
        return line;
    }
    line.name = sku->name;
    line.sum = plan.pieces * sku->price.perPiece;
    if (sku->price.perPiece <= 0) estimate.warnings.push_back(trArgs("%1: нет цены — в смете 0", sku->name));
    return line;
}

// Whole pieces a run takes before its rest (0 < rest ≤ piece), found by division rather than by
// subtracting piece after piece, which never ends for a run too long to lose a piece's length.
double wholePiecesOf(double run, double piece, double& rest)
{
    double whole = std::max(0.0, std::ceil(run / piece) - 1.0);
    rest = run - whole * piece;
    if (rest > piece) {
        whole += 1.0;
        rest -= piece;
    } else if (rest <= 0.0 && whole > 0.0) {
        whole -= 1.0;
        rest += piece;
    }
    return whole;
}

// First fit decreasing: every rest goes into the first offcut it fits, else opens a new piece.
std::int64_t packRests(std::vector<double> rests, double piece, double kerf)
{
    std::sort(rests.begin(), rests.end(), [](double l, double r) { return l > r; });
    std::vector<double> offcuts;
    std::int64_t opened = 0;
    for (const double g : rests) {
        const auto fit = std::find_if(offcuts.begin(), offcuts.end(), [g](double r) { return g <= r; });
        if (fit != offcuts.end()) {
            *fit -= g + kerf;
        } else {
            ++opened;
            offcuts.push_back(piece - g - kerf);
        }
    }
    return opened;
}

}  // namespace

CutPlan cutProfiles(const std::vector<double>& lengths, double pieceLength, double kerf)
{
    CutPlan plan;
    if (!(pieceLength > 0.0)) return plan;
    double pieces = 0.0;
    std::vector<double> rests;
    for (const double f : lengths) {
        if (!(f > 0.0) || !std::isfinite(f)) continue;
        plan.length += f;
        double rest = 0.0;
        pieces += wholePiecesOf(f, pieceLength, rest);
        rests.push_back(rest);
    }
    pieces += static_cast<double>(packRests(std::move(rests), pieceLength, kerf));
    // An absurd length in a document must not overflow the count.
    plan.pieces = static_cast<std::int32_t>(std::min(pieces, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    plan.waste = std::max(0.0, plan.pieces * pieceLength - plan.length);
    return plan;
}

void addProfileLines(const Project& project, const Catalog& catalog, double kerf, ProjectEstimate& estimate)
{
    for (const auto& [id, lengths] : runLengthsByArticle(project))
        estimate.lines.push_back(profileLine(id, lengths, catalog, kerf, estimate));
}

std::vector<const EstimateLine*> profileLines(const ProjectEstimate& estimate)
{
    std::vector<const EstimateLine*> out;
    for (const EstimateLine& line : estimate.lines)
        if (line.kind == "profile") out.push_back(&line);
    return out;
}

}  // namespace qor::model
