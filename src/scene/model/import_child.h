#pragma once
// Model import in a child process: the import library reads the user's file in the import program,
// under limits on memory and time, and hands the model back in the result form; its crash, kill or
// time-out becomes a refusal in the user's words.

#include <atomic>
#include <cstdint>
#include <string>

#include "scene/model/model_import.h"

namespace qor::scene {

/// What one import may use.
struct ModelImportLimits {
    std::uint64_t memoryBytes = 0;  ///< the child's resident memory
    int cpuSeconds = 60;            ///< its processor time
    int deadlineMs = 60'000;        ///< the time the program waits for it, less what it waited for a processor
};

/// The import program's exit codes besides 0 (the result is written).
constexpr int kImportExitRefused = 1;  ///< the message file holds the reader's refusal
constexpr int kImportExitMemory = 2;   ///< an allocation failed
constexpr int kImportExitFailed = 3;   ///< wrong arguments, or the result could not be written

/// The limits: resident memory min(2 GB, half the physical memory), 60 s of processor time, a
/// deadline of a minute (the time waited for a processor left out), or the milliseconds in
/// QOR_MODEL_IMPORT_DEADLINE_MS when that is set.
ModelImportLimits defaultModelImportLimits();
/// The import program: the file named by QOR_MODEL_IMPORT_PROGRAM when that is set, else
/// "qorvane3d-import" beside the running program.
std::string modelImportProgram();
/// Reads a model file through the import program; importModelFile's results and messages. A set
/// `cancelled` ends the child within a few hundredths of a second and the call with false.
bool importModelInChild(const std::string& path, const ModelImportLimits& limits, const std::atomic<bool>* cancelled,
                        ImportedModel& model, std::string& error);
/// What the program saw of an import program that a signal ended, as it last sampled it.
struct ChildSignalEnd {
    int signal = 0;
    std::int64_t processorMs = 0;       ///< the processor time it had used
    std::uint64_t peakMemoryBytes = 0;  ///< the most resident memory it had held
    bool memoryKillMeanwhile = false;   ///< the system's out-of-memory killer ended a process while it ran
};

/// The refusal of the file of that name when a signal ended the import program: the time limit for
/// its stop at that limit; the computer's memory for a kill while the system's out-of-memory killer
/// ended a process, when the program itself had come to at least half its memory limit (the killer
/// ends the process that holds the most, and one far below its limit held too little to be it);
/// else a failure of the program.
std::string signalRefusal(const std::string& name, const ChildSignalEnd& end, const ModelImportLimits& limits);

}  // namespace qor::scene
