// The program's side of a model import: the import program started with limits, watched until it
// ends, the deadline passes or the read is cancelled, and its result read with our own bounded reader.
#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "base/content_files.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "platform/child_limits.h"
#include "platform/physical_memory.h"
#include "scene/model/import_child.h"
#include "scene/model/import_result.h"
#include "scene/model/node_graph.h"

namespace qor::scene {
namespace {

constexpr std::uint64_t kLargestChildMemory = std::uint64_t{2} << 30;
constexpr int kWaitSliceMs = 20;
constexpr std::streamsize kLargestMessage = 4096;

// How the child ended, as far as the user's reason goes: `deadline` is the program's wait (less the
// time the child waited for a processor), `processorTime` the system's stop at the child's
// processor-time limit, `systemMemory` the system's kill when the computer ran out of memory.
enum class Outcome { done, refused, memory, systemMemory, deadline, processorTime, crashed, missing, cancelled };

std::string fileName(const std::string& path) { return utf8Text(utf8Path(path).filename()); }

std::string gigabytes(std::uint64_t bytes)
{
    const double gb = static_cast<double>(bytes) / static_cast<double>(std::uint64_t{1} << 30);
    return formatDecimal(gb, bytes % (std::uint64_t{1} << 30) == 0 ? 0 : 1);
}

// A limit of time after «дольше»: "минуты" for the minute, whole minutes as "%1 мин", else seconds
// with as many decimals as the milliseconds need ("2,5 с").
std::string durationText(std::int64_t ms)
{
    if (ms == 60'000) return tr("минуты");
    if (ms % 60'000 == 0) return trArgs("%1 мин", integerText(ms / 60'000));
    const unsigned decimals = ms % 1000 == 0 ? 0 : ms % 100 == 0 ? 1 : ms % 10 == 0 ? 2 : 3;
    return trArgs("%1 с", formatDecimal(static_cast<double>(ms) / 1000.0, decimals));
}

QStringList childArguments(const std::string& path, const QTemporaryDir& folder)
{
    QStringList arguments{QString::fromStdString(path), folder.filePath(QStringLiteral("model.result")),
                          folder.filePath(QStringLiteral("message.txt"))};
    // The child speaks the program's language.
    const TranslationState& language = translations();
    if (language.language != "ru")
        arguments << QString::fromStdString(language.language) << QString::fromStdString(language.dataDir);
    return arguments;
}

// Starts the import program on the file, with its limits; false when there is none or it does not start.
bool startChild(QProcess& child, const std::string& path, const QTemporaryDir& folder, const ModelImportLimits& limits)
{
    const std::string program = modelImportProgram();
    if (program.empty()) return false;
    child.setProgram(QString::fromStdString(program));
    child.setArguments(childArguments(path, folder));
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
#ifndef _WIN32
    const platform::ChildLimits childLimits{limits.memoryBytes, limits.cpuSeconds, kImportProgramStackBytes};
    child.setChildProcessModifier([childLimits] { platform::limitThisProcess(childLimits); });
#endif
    child.start();
    return child.waitForStarted(-1);
}

// How a child that a signal ended came to its end. SIGXCPU is the processor-time limit's soft stop;
// SIGKILL is its hard stop when the child had already used its processor time (the hard limit lies
// a second past the soft one), the system's out-of-memory killer's when that killed a process
// meanwhile and the child held memory enough to be the one it chose, else someone else's kill, whose
// cause is not known here. The system counts the kills of every process, a container's host's too,
// so only the child's own memory tells that the kill was the child's.
Outcome signalOutcome(const ChildSignalEnd& end, const ModelImportLimits& limits)
{
#ifndef _WIN32
    if (end.signal == SIGXCPU) return Outcome::processorTime;
    if (end.signal != SIGKILL) return Outcome::crashed;
    if (limits.cpuSeconds > 0 && end.processorMs >= std::int64_t{limits.cpuSeconds} * 1000)
        return Outcome::processorTime;
    if (end.memoryKillMeanwhile && end.peakMemoryBytes >= limits.memoryBytes / 2) return Outcome::systemMemory;
#else
    (void)end;
    (void)limits;
#endif
    return Outcome::crashed;
}

// Waits in short slices, so that a cancel, the deadline or the child's memory is seen at once; the
// child's processor time and peak memory are sampled on the way, for the reason of a stop by the
// system, as is the system's count of out-of-memory kills against the one taken before the child
// started. The deadline leaves out the time the child waited for a processor: a loaded machine
// stretches a read that works, which the processor-time limit holds, while the deadline stops one
// that waits for something else.
Outcome watch(QProcess& child, const ModelImportLimits& limits, const std::atomic<bool>* cancelled,
              std::uint64_t memoryKillsBefore)
{
    QElapsedTimer clock;
    clock.start();
    ChildSignalEnd end;
    std::int64_t waitedMs = 0;
    // waitForFinished is false for a child that has already ended too.
    while (!child.waitForFinished(kWaitSliceMs) && child.state() != QProcess::NotRunning) {
        Outcome stop = Outcome::cancelled;
        if (cancelled != nullptr && cancelled->load()) stop = Outcome::cancelled;
        else if (clock.elapsed() - waitedMs > limits.deadlineMs) stop = Outcome::deadline;
        else if (platform::residentMemory(child.processId()) > limits.memoryBytes) stop = Outcome::memory;
        else {
            end.processorMs = std::max(end.processorMs, platform::processorTimeMs(child.processId()));
            end.peakMemoryBytes = std::max(end.peakMemoryBytes, platform::peakResidentMemory(child.processId()));
            waitedMs = std::max(waitedMs, platform::processorWaitMs(child.processId()));
            continue;
        }
        child.kill();
        child.waitForFinished(-1);
        return stop;
    }
    // Qt gives the signal as the exit code of a crashed child.
    if (child.exitStatus() == QProcess::CrashExit) {
        end.signal = child.exitCode();
        end.memoryKillMeanwhile = platform::outOfMemoryKills() > memoryKillsBefore;
        return signalOutcome(end, limits);
    }
    if (child.exitCode() == 0) return Outcome::done;
    if (child.exitCode() == kImportExitRefused) return Outcome::refused;
    if (child.exitCode() == kImportExitMemory) return Outcome::memory;
    return Outcome::crashed;
}

std::string readMessage(const QTemporaryDir& folder)
{
    std::ifstream in(utf8Path(folder.filePath(QStringLiteral("message.txt")).toStdString()), std::ios::binary);
    std::string text(kLargestMessage, '\0');
    in.read(text.data(), kLargestMessage);
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return text;
}

// The result file, its size bounded before it is read.
bool readResult(const QTemporaryDir& folder, ImportedModel& model, std::string& error)
{
    const std::filesystem::path file = utf8Path(folder.filePath(QStringLiteral("model.result")).toStdString());
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(file, failed);
    if (failed || size > kImportResultMaxBytes) {
        error = tr("ответ программы чтения моделей повреждён");
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(utf8Text(file), bytes)) {
        error = tr("ответ программы чтения моделей не читается");
        return false;
    }
    return decodeImportResult(bytes.data(), bytes.size(), model, error);
}

std::string outcomeText(Outcome outcome, const std::string& name, const ModelImportLimits& limits)
{
    switch (outcome) {
    case Outcome::memory:
        return trArgs("Модель «%1» не прочитана: файл слишком сложен (больше %2 ГБ памяти)", name, gigabytes(limits.memoryBytes));
    case Outcome::systemMemory:
        return trArgs("Модель «%1» не прочитана: компьютеру не хватило памяти — закройте другие программы и повторите", name);
    case Outcome::deadline: return trArgs("Модель «%1» читалась дольше %2 — прервано", name, durationText(limits.deadlineMs));
    case Outcome::processorTime:
        return trArgs("Модель «%1» читалась дольше %2 — прервано", name, durationText(std::int64_t{limits.cpuSeconds} * 1000));
    case Outcome::missing:
        return trArgs("Модель «%1» не прочитана: не найдена программа чтения моделей — переустановите QORVANE 3D", name);
    case Outcome::cancelled: return tr("чтение модели отменено");
    default: return trArgs("Модель «%1» не прочитана: программа чтения моделей завершилась с ошибкой", name);
    }
}

}  // namespace

std::string signalRefusal(const std::string& name, const ChildSignalEnd& end, const ModelImportLimits& limits)
{
    return outcomeText(signalOutcome(end, limits), name, limits);
}

ModelImportLimits defaultModelImportLimits()
{
    ModelImportLimits limits;
    const std::uint64_t physical = platform::totalPhysicalMemory();
    limits.memoryBytes = physical > 0 ? std::min(kLargestChildMemory, physical / 2) : kLargestChildMemory;
    if (const char* deadline = std::getenv("QOR_MODEL_IMPORT_DEADLINE_MS")) {
        int ms = 0;
        const char* end = deadline + std::strlen(deadline);
        const auto [stop, ec] = std::from_chars(deadline, end, ms);
        if (ec == std::errc() && stop == end && ms > 0) limits.deadlineMs = ms;
    }
    return limits;
}

std::string modelImportProgram()
{
    if (const char* program = std::getenv("QOR_MODEL_IMPORT_PROGRAM"); program != nullptr && *program != '\0')
        return program;
    if (QCoreApplication::instance() == nullptr) return {};
#ifdef _WIN32
    const QString name = QStringLiteral("/qorvane3d-import.exe");
#else
    const QString name = QStringLiteral("/qorvane3d-import");
#endif
    return (QCoreApplication::applicationDirPath() + name).toStdString();
}

bool importModelInChild(const std::string& path, const ModelImportLimits& limits, const std::atomic<bool>* cancelled,
                        ImportedModel& model, std::string& error)
{
    model = ImportedModel{};
    error = unsupportedFormatMessage(path);
    if (!error.empty()) return false;
    if (!std::ifstream(utf8Path(path), std::ios::binary)) {
        error = tr("не удалось прочитать файл");
        return false;
    }
    // A folder of our own (owner-only), removed with everything in it when the read ends.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        error = tr("не удалось создать временную папку для чтения модели");
        return false;
    }
    QProcess child;
    const std::uint64_t memoryKillsBefore = platform::outOfMemoryKills();
    const bool started = startChild(child, path, folder, limits);
    const Outcome outcome = started ? watch(child, limits, cancelled, memoryKillsBefore) : Outcome::missing;
    const std::string name = fileName(path);
    if (outcome == Outcome::done) {
        if (readResult(folder, model, error)) return true;
        error = trArgs("Модель «%1» не прочитана: %2", name, error);
        return false;
    }
    // The reader's own refusal comes back as it wrote it; a child that refused without one failed.
    // The import library's words after it are for the log, never for the user.
    if (outcome == Outcome::refused) {
        error = readMessage(folder);
        if (const std::size_t end = error.find('\0'); end != std::string::npos) {
            std::cerr << "qorvane3d-import: " << name << ": " << std::string_view(error).substr(end + 1) << '\n';
            error.resize(end);
        }
    }
    if (error.empty()) error = outcomeText(outcome, name, limits);
    return false;
}

bool importModelFile(const std::string& path, ImportedModel& model, std::string& error, const std::atomic<bool>* cancelled)
{
    return importModelInChild(path, defaultModelImportLimits(), cancelled, model, error);
}

}  // namespace qor::scene
