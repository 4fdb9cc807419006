// Model import in the import program: good files come back as the import in this process reads them,
// and however the program ends (refusal, crash, time, memory, a broken result, no program at all)
// the call ends with the user's reason.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include "platform/child_limits.h"
#include "scene/model/import_child.h"
#include "scene/model/import_units.h"
#include "scoped_language.h"
#include "scoped_variable.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::scene {
namespace {

void expectSameModel(const ImportedModel& a, const ImportedModel& b, const std::string& name)
{
    EXPECT_EQ(a.format, b.format) << name;
    EXPECT_EQ(a.unitScale, b.unitScale) << name;
    EXPECT_EQ(a.upAxis, b.upAxis) << name;
    EXPECT_EQ(a.warnings, b.warnings) << name;
    ASSERT_EQ(a.materials.size(), b.materials.size()) << name;
    for (std::size_t i = 0; i < a.materials.size(); ++i) {
        EXPECT_EQ(a.materials[i].name, b.materials[i].name) << name;
        EXPECT_EQ(a.materials[i].color, b.materials[i].color) << name;
        EXPECT_EQ(a.materials[i].roughness, b.materials[i].roughness) << name;
        EXPECT_EQ(a.materials[i].metallic, b.materials[i].metallic) << name;
        EXPECT_EQ(a.materials[i].textureBytes, b.materials[i].textureBytes) << name;
        EXPECT_EQ(a.materials[i].textureMime, b.materials[i].textureMime) << name;
    }
    ASSERT_EQ(a.meshes.size(), b.meshes.size()) << name;
    for (std::size_t i = 0; i < a.meshes.size(); ++i) {
        EXPECT_EQ(a.meshes[i].material, b.meshes[i].material) << name;
        EXPECT_EQ(a.meshes[i].positions, b.meshes[i].positions) << name;
        EXPECT_EQ(a.meshes[i].normals, b.meshes[i].normals) << name;
        EXPECT_EQ(a.meshes[i].uvs, b.meshes[i].uvs) << name;
        EXPECT_EQ(a.meshes[i].indices, b.meshes[i].indices) << name;
    }
}

TEST(ModelImportChild, GoodFilesGiveWhatTheImportInThisProcessGives)
{
    const std::string data = testDataFolder() + "/scene/";
    for (const char* file : {"import/basin.obj", "import/basin.fbx", "import/basin.glb", "import/basin.dae",
                             "import/basin.stl", "import/basin.ply", "import/bmp.obj", "two_materials.obj",
                             "two_materials.glb", "box_external.gltf", "box_data_uri.gltf"}) {
        ImportedModel here, child;
        std::string hereError, childError;
        ASSERT_TRUE(importModelInProcess(data + file, here, hereError)) << file << ": " << hereError;
        ASSERT_TRUE(importModelFile(data + file, child, childError)) << file << ": " << childError;
        expectSameModel(child, here, file);
        // What the page shows and the catalogue stores follows from the model, so it is the same too.
        const ImportTransform transform = defaultImportTransform(child);
        const ImportTransform hereTransform = defaultImportTransform(here);
        EXPECT_EQ(transform.scale, hereTransform.scale) << file;
        EXPECT_EQ(transform.up, hereTransform.up) << file;
        const ImportSizeAdvice advice = importSizeAdvice(child, transform);
        EXPECT_EQ(advice.text, importSizeAdvice(here, transform).text) << file;
        EXPECT_EQ(importToGltf(child, transform), importToGltf(here, transform)) << file;
    }
}

std::string script(const TempFolder& folder, const std::string& name, const std::string& body)
{
    const std::string path = folder.path() + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST(ModelImportChild, HoweverTheProgramEndsTheReasonNamesTheFile)
{
    TempFolder folder;
    const std::string model = folder.path() + "/chair.obj";
    std::ofstream(model) << "v 0 0 0\n";
    struct Case {
        const char* name;
        std::string body;
        int cpuSeconds;
        int deadlineMs;
        std::string reason;
    };
    const std::string failed = "Модель «chair.obj» не прочитана: программа чтения моделей завершилась с ошибкой";
    // The spinning child has a wait longer than any load can stretch its processor second, so that the
    // system's stop, not the program's wait, ends it.
    const Case cases[] = {
        {"refusal", "printf 'модель не прочитана: нет вершин' > \"$3\"; exit 1", 60, 2500, "модель не прочитана: нет вершин"},
        {"silent", "exit 1", 60, 2500, failed},
        {"crash", "kill -SEGV $$", 60, 2500, failed},
        {"strange", "exit 77", 60, 2500, failed},
        {"memory", "exit 2", 60, 2500, "Модель «chair.obj» не прочитана: файл слишком сложен (больше 2 ГБ памяти)"},
        {"hang", "sleep 30", 60, 2500, "Модель «chair.obj» читалась дольше 2,5 с — прервано"},
        {"spin", "while :; do :; done", 1, 30'000, "Модель «chair.obj» читалась дольше 1 с — прервано"},
        {"garbage", "printf 'QORIMP garbage' > \"$2\"", 60, 2500,
         "Модель «chair.obj» не прочитана: ответ программы чтения моделей повреждён"},
        {"nothing", "exit 0", 60, 2500, "Модель «chair.obj» не прочитана: ответ программы чтения моделей повреждён"},
    };
    for (const Case& c : cases) {
        const ScopedVariable program("QOR_MODEL_IMPORT_PROGRAM", script(folder, c.name, c.body));
        const ModelImportLimits limits{std::uint64_t{2} << 30, c.cpuSeconds, c.deadlineMs};
        ImportedModel result;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(importModelInChild(model, limits, nullptr, result, error)) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(c.deadlineMs + 3500)) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
        EXPECT_TRUE(result.meshes.empty()) << c.name;
    }
    const ScopedVariable missing("QOR_MODEL_IMPORT_PROGRAM", folder.path() + "/no-such-program");
    ImportedModel result;
    std::string error;
    EXPECT_FALSE(importModelFile(model, result, error));
    EXPECT_EQ(error, "Модель «chair.obj» не прочитана: не найдена программа чтения моделей — переустановите QORVANE 3D");
}

// A child ended by a signal: memory is named only where memory is known to be the cause, the
// processor-time limit (its soft stop SIGXCPU, or its hard stop SIGKILL for a child that ignores the
// soft one) is the time, and any other kill, from the system or from outside, is a failure.
TEST(ModelImportChild, AChildStoppedByASignalIsReportedForTheSignalsCause)
{
    TempFolder folder;
    const std::string model = folder.path() + "/chair.obj";
    std::ofstream(model) << "v 0 0 0\n";
    struct Case {
        const char* name;
        std::string body;
        std::string reason;
    };
    const std::string failed = "Модель «chair.obj» не прочитана: программа чтения моделей завершилась с ошибкой";
    const std::string time = "Модель «chair.obj» читалась дольше 1 с — прервано";
    const Case cases[] = {
        {"kill", "kill -KILL $$", failed},
        {"kill after work", "sleep 1; kill -KILL $$", failed},
        {"terminate", "kill -TERM $$", failed},
        {"abort", "kill -ABRT $$", failed},
        {"bus", "kill -BUS $$", failed},
        {"processor soft stop", "kill -XCPU $$", time},
        {"processor hard stop", "trap '' XCPU; while :; do :; done", time},
    };
    for (const Case& c : cases) {
        const ScopedVariable program("QOR_MODEL_IMPORT_PROGRAM", script(folder, "signal", c.body));
        const ModelImportLimits limits{std::uint64_t{2} << 30, 1, 60'000};
        ImportedModel result;
        std::string error;
        EXPECT_FALSE(importModelInChild(model, limits, nullptr, result, error)) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
    }
}

// The count of the system's out-of-memory kills, as /proc/vmstat gives it; 0 without the line.
std::uint64_t vmstatMemoryKills()
{
    std::ifstream in("/proc/vmstat");
    std::string name;
    std::uint64_t value = 0;
    while (in >> name >> value)
        if (name == "oom_kill") return value;
    return 0;
}

// A kill the system made when the computer ran out of memory, while the program read (its count of
// such kills rose meanwhile) and the program itself held memory enough to be the one the killer
// chose, is said as the computer's memory, never as a failure of the program or of the file; the
// processor-time limit's stop stays the time, and only SIGKILL is that killer's. The system counts
// every process's kills: another program killed for memory while a small import program ended on a
// signal is no memory of the import's.
TEST(ModelImportChild, AKillWhenTheComputerRanOutOfMemoryIsSaidAsItsMemory)
{
    const std::uint64_t limit = std::uint64_t{2} << 30;
    const ModelImportLimits limits{limit, 60, 60'000};
    const std::string failed = "Модель «chair.obj» не прочитана: программа чтения моделей завершилась с ошибкой";
    const std::string computer =
        "Модель «chair.obj» не прочитана: компьютеру не хватило памяти — закройте другие программы и повторите";
    const std::string time = "Модель «chair.obj» читалась дольше минуты — прервано";
    const std::uint64_t large = limit / 4 * 3, half = limit / 2, small = std::uint64_t{3} << 20;
    const struct {
        const char* name;
        ChildSignalEnd end;
        const std::string& reason;
    } cases[] = {
        {"killed for memory at three quarters of its limit", {SIGKILL, 12'000, large, true}, computer},
        {"killed for memory at half its limit", {SIGKILL, 12'000, half, true}, computer},
        {"another program killed for memory while a small one was killed", {SIGKILL, 12'000, small, true}, failed},
        {"another program killed while one just under half was killed", {SIGKILL, 12'000, half - 4096, true}, failed},
        {"another program killed while a small one crashed", {SIGSEGV, 12'000, small, true}, failed},
        {"another program killed while a small one aborted", {SIGABRT, 100, small, true}, failed},
        {"a large one killed with no kill for memory", {SIGKILL, 12'000, large, false}, failed},
        {"a large one's processor time", {SIGKILL, 60'000, large, true}, time},
        {"a large one crashed", {SIGSEGV, 12'000, large, true}, failed},
        {"a large one's soft processor stop", {SIGXCPU, 60'000, large, true}, time},
    };
    for (const auto& c : cases) EXPECT_EQ(signalRefusal("chair.obj", c.end, limits), c.reason) << c.name;
    EXPECT_EQ(platform::outOfMemoryKills(), vmstatMemoryKills());
}

// A program's peak memory is read as the system keeps it, in bytes: at least what it holds now, and
// what it held with a block it wrote after it gave the block back (to a few pages: the system sums
// its counts of a process's memory per processor only now and then).
TEST(ModelImportChild, AProgramsPeakMemoryIsWhatItHeldAtMost)
{
    if (!std::ifstream("/proc/self/status")) GTEST_SKIP() << "the system does not say a process's memory";
    constexpr std::uint64_t pages = std::uint64_t{4} << 20;
    EXPECT_GE(platform::peakResidentMemory(getpid()) + pages, platform::residentMemory(getpid()));
    constexpr std::size_t block = std::size_t{64} << 20;
    std::uint64_t held = 0;
    {
        const std::vector<char> written(block, '\1');
        held = platform::residentMemory(getpid());
        EXPECT_GE(held, block);
    }
    EXPECT_GE(platform::peakResidentMemory(getpid()) + pages, held);
}

// A read that works on a loaded machine is not stopped by the deadline for the time it waits for a
// processor. The child works until it has used a quarter of a second of processor time, whatever
// the machine's speed, and shares one processor with seven busy threads, so it takes about eight
// times as long: it runs past the deadline of a second and still ends on its own (with no result
// here). Should the deadline count the waiting, the deadline would end it.
TEST(ModelImportChild, TheDeadlineLeavesOutTheTimeTheReadWaitsForAProcessor)
{
    if (!std::ifstream("/proc/self/schedstat")) GTEST_SKIP() << "the system does not say how long a process waits";
    TempFolder folder;
    const std::string model = folder.path() + "/chair.obj";
    std::ofstream(model) << "v 0 0 0\n";
    // Fields 14 and 15 of /proc/<pid>/stat are the processor time used, in clock ticks.
    const long ticks = sysconf(_SC_CLK_TCK) / 4;
    const ScopedVariable program("QOR_MODEL_IMPORT_PROGRAM",
                                 script(folder, "work",
                                        "while read -r line < /proc/$$/stat; do set -- $line; "
                                        "[ $((${14} + ${15})) -ge " + std::to_string(ticks) + " ] && exit 0; done"));
    // This thread starts the child, which takes its processor from it.
    cpu_set_t before;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof before, &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    for (int i = 0; i < 7; ++i)
        load.emplace_back([&stop, one] {
            pthread_setaffinity_np(pthread_self(), sizeof one, &one);
            while (!stop.load(std::memory_order_relaxed)) {
            }
        });
    const ModelImportLimits limits{std::uint64_t{2} << 30, 60, 1000};
    ImportedModel result;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(importModelInChild(model, limits, nullptr, result, error));
    const auto took = std::chrono::steady_clock::now() - start;
    stop = true;
    for (std::thread& t : load) t.join();
    pthread_setaffinity_np(pthread_self(), sizeof before, &before);
    EXPECT_GT(took, std::chrono::milliseconds(limits.deadlineMs));
    EXPECT_EQ(error, "Модель «chair.obj» не прочитана: ответ программы чтения моделей повреждён");
}

// The limit a stopped read ran into is said as the user reads a time: the minute as «минуты», whole
// minutes in minutes, else seconds. The child stops itself as the processor limit would stop it, so
// no row waits for its limit.
TEST(ModelImportChild, TheLimitOfAStoppedReadIsSaidInWords)
{
    TempFolder folder;
    const std::string model = folder.path() + "/chair.obj";
    std::ofstream(model) << "v 0 0 0\n";
    const ScopedVariable program("QOR_MODEL_IMPORT_PROGRAM", script(folder, "stopped", "kill -XCPU $$"));
    const struct {
        int cpuSeconds;
        const char* limit;
    } cases[] = {{60, "минуты"}, {120, "2 мин"}, {90, "90 с"}, {1, "1 с"}};
    for (const auto& c : cases) {
        const ModelImportLimits limits{std::uint64_t{2} << 30, c.cpuSeconds, 60'000};
        ImportedModel result;
        std::string error;
        EXPECT_FALSE(importModelInChild(model, limits, nullptr, result, error));
        EXPECT_EQ(error, std::string("Модель «chair.obj» читалась дольше ") + c.limit + " — прервано") << c.cpuSeconds;
    }
}

TEST(ModelImportChild, ACancelEndsTheReadAtOnce)
{
    TempFolder folder;
    const std::string model = folder.path() + "/chair.obj";
    std::ofstream(model) << "v 0 0 0\n";
    const ScopedVariable program("QOR_MODEL_IMPORT_PROGRAM", script(folder, "hang", "sleep 30"));
    std::atomic<bool> cancelled{false};
    std::thread canceller([&cancelled] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancelled = true;
    });
    ImportedModel result;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(importModelFile(model, result, error, &cancelled));
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(error, "чтение модели отменено");
}

TEST(ModelImportChild, TheImportProgramSpeaksTheProgramsLanguage)
{
    const ScopedLanguage english(
        "en", R"({"модель не прочитана: в файле «%1» нет треугольников (только линии или точки?) — экспортируйте модель с сетками": "no triangles in %1"})");
    ImportedModel model;
    std::string error;
    EXPECT_FALSE(importModelFile(testDataFolder() + "/scene/import/lines.obj", model, error));
    EXPECT_EQ(error, "no triangles in lines.obj");
}

}  // namespace
}  // namespace qor::scene
