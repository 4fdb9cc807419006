// The denoising library the build found: OpenImageDenoise 2 when CMake found it, otherwise a
// library that offers no device, so that the own filter runs and the reason is told.

#include "pathtrace/denoise.h"

#ifdef QOR_HAVE_OIDN
#include <OpenImageDenoise/oidn.h>
#endif

namespace qor::pathtrace {
namespace {

#ifdef QOR_HAVE_OIDN
// Passes the DenoiseLibrary calls on to OpenImageDenoise, or offers no device when the build lacks
// it. Exactly one of the two classes is compiled and becomes BuiltLibrary, whose single instance
// is the default behind denoiseLibrary. Devices, buffers and filters travel as void pointers, so
// callers need no library header; they own the handles and release them. Many calls return
// nothing, so failures are learned by asking deviceError.
class OidnLibrary final : public DenoiseLibrary {
public:
    void* newDevice(int type) override { return oidnNewDevice(static_cast<OIDNDeviceType>(type)); }
    // A device has to be committed before buffers and filters are made on it.
    void commitDevice(void* d) override { oidnCommitDevice(dev(d)); }
    int deviceInt(void* d, const char* name) override { return oidnGetDeviceInt(dev(d), name); }
    bool deviceError(void* d, std::string& message) override
    {
        const char* text = nullptr;
        // The query also clears the stored error, so asking a second time does not report the same
        // one again.
        if (oidnGetDeviceError(dev(d), &text) == OIDN_ERROR_NONE) return false;
        // The text is copied into the string, so the caller does not depend on memory held by the
        // library.
        message = text != nullptr ? text : "";
        return true;
    }
    void releaseDevice(void* d) override { oidnReleaseDevice(dev(d)); }
    void* newBuffer(void* d, std::size_t bytes) override { return oidnNewBuffer(dev(d), bytes); }
    void writeBuffer(void* b, const void* data, std::size_t bytes) override { oidnWriteBuffer(buf(b), 0, bytes, data); }
    void readBuffer(void* b, void* data, std::size_t bytes) override { oidnReadBuffer(buf(b), 0, bytes, data); }
    void releaseBuffer(void* b) override { oidnReleaseBuffer(buf(b)); }
    void* newFilter(void* d, const char* type) override { return oidnNewFilter(dev(d), type); }
    void setFilterImage(void* f, const char* name, void* b, int width, int height) override
    {
        // The three zeros are the byte offset, pixel stride and row stride, which means tightly
        // packed floats from the start of the buffer. An image takes width * height * 12 bytes:
        // 1920 by 1080 needs 24883200.
        oidnSetFilterImage(fil(f), name, buf(b), OIDN_FORMAT_FLOAT3, static_cast<std::size_t>(width),
                           static_cast<std::size_t>(height), 0, 0, 0);
    }
    void setFilterBool(void* f, const char* name, bool value) override { oidnSetFilterBool(fil(f), name, value); }
    void setFilterInt(void* f, const char* name, int value) override { oidnSetFilterInt(fil(f), name, value); }
    // Images and parameters set on a filter take effect with the commit, so it comes after them
    // and before executeFilter.
    void commitFilter(void* f) override { oidnCommitFilter(fil(f)); }
    void executeFilter(void* f) override { oidnExecuteFilter(fil(f)); }
    void releaseFilter(void* f) override { oidnReleaseFilter(fil(f)); }
    // Physical devices can be queried before a device is made; the index i runs from 0 to this
    // count minus 1.
    int physicalDeviceCount() override { return oidnGetNumPhysicalDevices(); }
    int physicalDeviceInt(int i, const char* name) override { return oidnGetPhysicalDeviceInt(i, name); }
    std::string physicalDeviceString(int i, const char* name) override
    {
        const char* s = oidnGetPhysicalDeviceString(i, name);
        // A null result becomes an empty string, since building a std::string from null is
        // undefined.
        return s != nullptr ? s : "";
    }

private:
    // The casts check nothing: a handle must come from the matching new call of this same library.
    static OIDNDevice dev(void* h) { return static_cast<OIDNDevice>(h); }
    static OIDNBuffer buf(void* h) { return static_cast<OIDNBuffer>(h); }
    static OIDNFilter fil(void* h) { return static_cast<OIDNFilter>(h); }
};
using BuiltLibrary = OidnLibrary;
#else
// No library in this build: no device can be made, so no other call is ever reached.
class NoLibrary final : public DenoiseLibrary {
public:
    void* newDevice(int) override { return nullptr; }
    void commitDevice(void*) override {}
    int deviceInt(void*, const char*) override { return 0; }
    // Reports an error and leaves message as it was, so a caller has to bring its own text.
    bool deviceError(void*, std::string&) override { return true; }
    void releaseDevice(void*) override {}
    void* newBuffer(void*, std::size_t) override { return nullptr; }
    void writeBuffer(void*, const void*, std::size_t) override {}
    void readBuffer(void*, void*, std::size_t) override {}
    void releaseBuffer(void*) override {}
    void* newFilter(void*, const char*) override { return nullptr; }
    void setFilterImage(void*, const char*, void*, int, int) override {}
    void setFilterBool(void*, const char*, bool) override {}
    void setFilterInt(void*, const char*, int) override {}
    void commitFilter(void*) override {}
    void executeFilter(void*) override {}
    void releaseFilter(void*) override {}
    // With a count of 0, a loop over the physical devices does not run.
    int physicalDeviceCount() override { return 0; }
    int physicalDeviceInt(int, const char*) override { return 0; }
    std::string physicalDeviceString(int, const char*) override { return {}; }
};
using BuiltLibrary = NoLibrary;
#endif

BuiltLibrary builtLibrary;
// Points to the built-in library from the start, so denoiseLibrary has something to return before
// a call to setDenoiseLibrary.
DenoiseLibrary* installed = &builtLibrary;

}  // namespace

DenoiseLibrary& denoiseLibrary() { return *installed; }

// Null brings the built-in library back. The pointer is not owned, so a library passed in must
// outlive its use here, and the switch must not run while another thread calls denoiseLibrary.
// Handles made by the previous library do not carry over.
void setDenoiseLibrary(DenoiseLibrary* library) { installed = library != nullptr ? library : &builtLibrary; }

}  // namespace qor::pathtrace
