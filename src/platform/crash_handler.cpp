// The handlers that turn a dying process into a crash record. They run on the failing thread, use
// only static storage and stack buffers, and end the process with the signal's default action.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <dlfcn.h>
#include <execinfo.h>
#include <ucontext.h>

#include "platform/crash_report.h"
#include "platform/crash_state.h"

namespace qor::platform {
namespace {

using detail::crashState;
using detail::kStackBytes;

constexpr int kSkippedFrames = 1;
constexpr int kCapturedFrames = 48;
constexpr std::size_t kLineReserve = 80;
constexpr std::size_t kReasonBytes = 200;
constexpr std::size_t kTerminateReasonBytes = 600;

// The handlers' own stack, so that a stack overflow is still reported.
alignas(16) char alternateStack[64 * 1024];

const char* fileNameOf(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Appends "  <module>+0x<offset>" for an address to the stack text; the absolute address after a
// question mark when no loaded module holds it.
void appendFrame(const void* address, std::size_t& length)
{
    const char* module = "?";
    auto offset = reinterpret_cast<std::uintptr_t>(address);
    Dl_info info{};
    if (::dladdr(address, &info) != 0 && info.dli_fname && info.dli_fname[0] != '\0' && info.dli_fbase) {
        module = fileNameOf(info.dli_fname);
        offset -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    }
    char* stack = crashState().stack;
    const int written = std::snprintf(stack + length, kStackBytes - length, "  %s+0x%llx\n", module,
                                      static_cast<unsigned long long>(offset));
    if (written > 0) length = std::min(length + static_cast<std::size_t>(written), kStackBytes - 1);
}

// Fills the stack text with the faulting address and the return addresses of the calls that led to
// it, leaving out this routine's own frame.
[[gnu::noinline]] void captureCrashStack(const void* faultAddress)
{
    std::size_t length = 0;
    appendFrame(faultAddress, length);
    void* frames[kSkippedFrames + kCapturedFrames];
    const int count = ::backtrace(frames, kSkippedFrames + kCapturedFrames);
    for (int i = kSkippedFrames; i < count && length + kLineReserve < kStackBytes; ++i)
        appendFrame(frames[i], length);
}

// The instruction that faulted, from the signal's saved context.
const void* faultingInstruction(const siginfo_t* info, const void* context)
{
    const auto* saved = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return reinterpret_cast<const void*>(saved->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<const void*>(saved->uc_mcontext.pc);
#else
    return info->si_addr;
#endif
}

// The stack is taken where a fault is first seen and kept for the rest of the process.
void captureOnce(const siginfo_t* info, const void* context)
{
    if (crashState().stack[0] == '\0') captureCrashStack(faultingInstruction(info, context));
}

// Lets the signal end the process as it would have without the handler.
void endWith(int sig)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(sig, &action, nullptr);
    std::raise(sig);
}

void onCrashSignal(int sig, siginfo_t* info, void* context)
{
    if (sig == SIGSEGV) captureOnce(info, context);
    writeCrashReport(sig == SIGSEGV ? "Обращение к недопустимой памяти (SIGSEGV)." : "Аварийное завершение (SIGABRT).");
    endWith(sig);
}

const char* signalName(int sig)
{
    switch (sig) {
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    default: return "SIGFPE";
    }
}

// The remaining fatal faults: the reason names the signal and the faulting instruction.
void onFatalSignal(int sig, siginfo_t* info, void* context)
{
    captureOnce(info, context);
    char reason[kReasonBytes];
    std::snprintf(reason, sizeof reason, "Сигнал %s по адресу %p.", signalName(sig),
                  faultingInstruction(info, context));
    writeCrashReport(reason);
    endWith(sig);
}

[[noreturn]] void onTerminate()
{
    char reason[kTerminateReasonBytes];
    std::snprintf(reason, sizeof reason, "%s", "Необработанное исключение.");
    if (const auto current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            std::snprintf(reason, sizeof reason, "Необработанное исключение: %s", e.what());
        } catch (...) {
            std::snprintf(reason, sizeof reason, "%s", "Необработанное исключение неизвестного типа.");
        }
    }
    writeCrashReport(reason);
    // The abort reaches onCrashSignal, which finds the record written and only ends the process.
    std::abort();
}

void installSignal(int sig, void (*handler)(int, siginfo_t*, void*))
{
    struct sigaction action {};
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(sig, &action, nullptr);
}

}  // namespace

void installCrashHandler(const std::string& userDir)
{
    std::snprintf(crashState().reportPath, detail::kPathBytes, "%s/crash.log", userDir.c_str());
    // The first backtrace loads the unwinder; done here, nothing has to load on the crash path.
    void* warmUp[1];
    ::backtrace(warmUp, 1);
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    std::set_terminate(onTerminate);
    installSignal(SIGSEGV, onCrashSignal);
    installSignal(SIGABRT, onCrashSignal);
    for (const int sig : {SIGBUS, SIGILL, SIGFPE}) installSignal(sig, onFatalSignal);
}

}  // namespace qor::platform
