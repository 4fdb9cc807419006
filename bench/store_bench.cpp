// The project file: saving and loading the document-model benchmark's project (20 rooms × 10
// finished faces with regions and insets) with 100 plan walls, 50 annotations and 5,000 catalogue
// articles; recording one changed room into the journal; replaying 1,000 journal entries; embedding
// 200 textures of 1 MB.
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include "base/content_files.h"
#include "bench_project.h"
#include "model/catalog.h"
#include "store/change_journal.h"
#include "store/journal_replay.h"
#include "store/project_file.h"
#include "store/project_textures.h"

namespace {

using namespace qor;

// Creates the folder on the first call and returns the same path afterwards. The random suffix
// keeps runs at the same time apart. A folder that cannot be created throws from here.
const std::filesystem::path& benchFolder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("qor_store_bench_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string benchPath(const char* name) { return (benchFolder() / name).string(); }

const model::Project& storeProject()
{
    // Ids come from newId once per run, and every copy of this project carries the same ones. The
    // journal replay relies on that: entries recorded on one copy must find their rooms in
    // another.
    static const model::Project project = [] {
        model::Project p = bench::benchProject();
        for (model::Room& room : p.rooms) {
            for (model::Opening& opening : room.openings) opening.id = model::newId();
            for (auto& [key, finish] : room.finishes) {
                model::Inset inset;
                inset.id = model::newId();
                inset.polygon = geom::rect(10, 10, 110, 110);
                inset.sku = model::newId();
                // Replaces whatever insets the finish had with two copies of one inset.
                finish.insets = {inset, inset};
            }
        }
        for (int i = 0; i < 100; ++i) {
            model::Wall wall;
            wall.id = model::newId();
            wall.points = {{i * 100.0, 0}, {i * 100.0, 3000}};
            p.floorPlan.walls.push_back(wall);
        }
        for (int i = 0; i < 50; ++i) {
            model::Annotation note;
            note.id = model::newId();
            // The view names a room by its id, and i % 20 needs at least 20 rooms in the project.
            // With 50 notes the first ten rooms get three each and the other ten get two.
            note.view = "plan:" + p.rooms[static_cast<std::size_t>(i % 20)].id;
            note.text = "Размер " + std::to_string(i);
            p.annotations.push_back(note);
        }
        return p;
    }();
    return project;
}

const model::Catalog& storeCatalog()
{
    static const model::Catalog catalog = [] {
        model::Catalog c;
        for (int i = 0; i < 5000; ++i) {
            model::Sku sku;
            sku.id = "SKU-" + std::to_string(i);
            sku.name = "Керамогранит " + std::to_string(i);
            sku.collection = "Коллекция";
            sku.size = {600, 300};
            // The map key must be the article's own id.
            c.skus[sku.id] = sku;
        }
        return c;
    }();
    return catalog;
}

// Creates a project file holding the shared project and catalogue. The benchmark library may call
// a benchmark function several times while it settles the iteration count, so the same name can
// come up again within a run. The exception on failure is not caught in this program, so a
// benchmark never goes on with a null file.
std::unique_ptr<store::ProjectFile> benchFile(const char* name)
{
    std::string error;
    auto file = store::createProjectFile(benchPath(name), storeProject(), storeCatalog(), error);
    if (!file) throw std::runtime_error(error);
    return file;
}

void BM_SaveFirst(benchmark::State& state)
{
    auto file = benchFile("first.qor");
    int stamp = 0;
    std::string error;
    // The last argument differs in each pass, "1", "2" and so on, while BM_SaveRepeated passes the
    // same "1:1" every time. That is the only difference between the two timed calls.
    for (auto _ : state) benchmark::DoNotOptimize(file->save(storeProject(), storeCatalog(), error, std::to_string(++stamp)));
}
BENCHMARK(BM_SaveFirst)->Unit(benchmark::kMillisecond);

void BM_SaveRepeated(benchmark::State& state)
{
    auto file = benchFile("repeated.qor");
    std::string error;
    // This untimed save uses the same stamp as the loop, so even the first timed save repeats an
    // earlier one.
    file->save(storeProject(), storeCatalog(), error, "1:1");
    for (auto _ : state) benchmark::DoNotOptimize(file->save(storeProject(), storeCatalog(), error, "1:1"));
}
BENCHMARK(BM_SaveRepeated)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state)
{
    auto file = benchFile("load.qor");
    // The targets live outside the loop, so from the second pass on load receives objects that the
    // previous pass has filled.
    model::Project project;
    model::Catalog catalog;
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(file->load(project, catalog, error));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_JournalRecordOneRoom(benchmark::State& state)
{
    auto file = benchFile("journal.qor");
    // A private copy, because the shared project is const and the other benchmarks need it
    // unchanged. The journal gets a plain pointer to the file, which is declared first and so
    // outlives it.
    model::Project project = storeProject();
    store::ChangeJournal journal(file.get(), project, {5000, 1});
    int change = 0;
    for (auto _ : state) {
        // The counter makes the name new in every pass; with a fixed name there would be nothing
        // to record after the first.
        project.rooms[7].name = "Комната " + std::to_string(++change);
        journal.record(project, "Переименовать", change);
    }
}
BENCHMARK(BM_JournalRecordOneRoom)->Unit(benchmark::kMillisecond);

void BM_ReplayThousandEntries(benchmark::State& state)
{
    model::Project edited = storeProject();
    store::JournalState journalState;
    // The state is captured before any edit, so the first diff is taken against the unedited
    // project.
    journalState.capture(edited);
    std::vector<model::LogEntry> entries;
    for (int i = 0; i < 1000; ++i) {
        // Each of the first 20 rooms is renamed 50 times. Entries are kept in the order of the
        // edits, so a replay in that order leaves room 0 as number 980 and room 19 as number 999.
        edited.rooms[static_cast<std::size_t>(i % 20)].name = "Комната " + std::to_string(i);
        auto diff = store::journalDiff(journalState, edited, "Переименовать", i, "");
        entries.insert(entries.end(), diff.begin(), diff.end());
    }
    for (auto _ : state) {
        // Replay changes the project, so every pass starts from a fresh copy. The copying is part
        // of the measured time.
        model::Project project = storeProject();
        benchmark::DoNotOptimize(store::replayJournal(project, entries, nullptr));
    }
}
BENCHMARK(BM_ReplayThousandEntries)->Unit(benchmark::kMillisecond);

const std::vector<store::TextureSource>& benchTextures()
{
    static const std::vector<store::TextureSource> textures = [] {
        std::vector<store::TextureSource> out;
        // The fixed seed gives the same bytes, and so the same hashes and file names, on every
        // run. The content is noise rather than real images, which leaves compression nothing to
        // gain.
        std::mt19937 random(7);
        for (int i = 0; i < 200; ++i) {
            std::string bytes(1 << 20, '\0');
            for (char& byte : bytes) byte = static_cast<char>(random());
            const std::string sha = sha256Hex(bytes);
            const std::string file = "textures/" + sha + ".png";
            std::filesystem::create_directories(benchFolder() / "textures");
            // The stream is a temporary, so the file is closed at the end of this statement. Only
            // the names, hash and path are kept in memory, not the megabyte itself.
            std::ofstream(benchFolder() / file, std::ios::binary) << bytes;
            out.push_back({file, sha, (benchFolder() / file).string()});
        }
        return out;
    }();
    return textures;
}

void BM_WriteTexturesFirst(benchmark::State& state)
{
    auto file = benchFile("textures-first.qor");
    // The texture functions work on the path, so the open project file is let go before they use
    // it.
    file.reset();
    const std::string path = benchPath("textures-first.qor");
    std::string error;
    for (auto _ : state) {
        // The sync with empty lists comes before each write to bring the file back to the same
        // state, and the paused timer keeps it out of the result.
        state.PauseTiming();
        store::syncTextures(path, {}, {}, error);
        state.ResumeTiming();
        benchmark::DoNotOptimize(store::writeTextures(path, benchTextures(), error));
    }
}
BENCHMARK(BM_WriteTexturesFirst)->Unit(benchmark::kMillisecond);

void BM_WriteTexturesRepeated(benchmark::State& state)
{
    auto file = benchFile("textures-repeated.qor");
    file.reset();
    const std::string path = benchPath("textures-repeated.qor");
    std::string error;
    // The first write is done before the loop, so each timed call is given textures that were
    // already written.
    store::writeTextures(path, benchTextures(), error);
    for (auto _ : state) benchmark::DoNotOptimize(store::writeTextures(path, benchTextures(), error));
}
BENCHMARK(BM_WriteTexturesRepeated)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of BENCHMARK_MAIN because the folder has to be removed after the last
// benchmark. By then the project files are closed, as each belongs to a benchmark function that
// has returned. A failed removal is ignored and does not change the exit code.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(benchFolder(), ignored);
    return 0;
}
