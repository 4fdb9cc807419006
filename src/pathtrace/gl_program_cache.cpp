// The photo compute program: compiled and linked from its text, or loaded from a binary cached
// under a key of the text and the driver's four strings, so that a later start skips compilation.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QOpenGLFunctions_4_3_Core>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstring>

#include "base/content_files.h"
#include "base/translation.h"
#include "pathtrace/gl_device.h"

namespace qor::pathtrace {
namespace {

// Leaves a linked compute program in device.program. buildPhotoProgram derives a cache path from
// the text and the driver, tries the binary there, and otherwise compiles and stores the result
// for the next start. Trouble with the cache only costs a compilation; the caller sees an error
// only when compiling or linking fails. The device's context must be current throughout.
constexpr std::uint64_t kLargestProgramBinaryBytes = std::uint64_t{64} << 20;

// The environment variable replaces the whole folder, with no subfolder added; an empty value
// counts as unset.
QString cacheFolder()
{
    const QByteArray env = qgetenv("QOR_SHADER_CACHE");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/photo-shaders");
}

std::string infoLog(QOpenGLFunctions_4_3_Core* f, GLuint object, bool program)
{
    GLint length = 0;
    if (program) f->glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else f->glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so that the terminator has room even when the driver reports length 0.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    GLsizei written = 0;
    if (program) f->glGetProgramInfoLog(object, static_cast<GLsizei>(log.size()), &written, log.data());
    else f->glGetShaderInfoLog(object, static_cast<GLsizei>(log.size()), &written, log.data());
    // Cuts the log to the bytes written and at most 600, as it becomes part of a message for the
    // user.
    log.resize(static_cast<std::size_t>(std::clamp<GLsizei>(written, 0, 600)));
    return log;
}

bool loadProgramBinary(GlDevice& device, const QString& path)
{
    // The driver's program of the machine, a few megabytes at most; anything larger is no such file.
    std::vector<std::uint8_t> read;
    std::string ignored;  // a program that cannot be read is only compiled again
    if (!readWholeFile(path.toStdString(), kLargestProgramBinaryBytes, read, ignored)) return false;
    const QByteArray bytes(reinterpret_cast<const char*>(read.data()), static_cast<qsizetype>(read.size()));
    QOpenGLFunctions_4_3_Core* f = device.functions;
    // The file starts with the 4-byte binary format that glProgramBinary needs, so a usable one is
    // longer than that.
    if (bytes.size() > 4) {
        std::uint32_t format = 0;
        std::memcpy(&format, bytes.constData(), 4);
        device.program = f->glCreateProgram();
        f->glProgramBinary(device.program, format, bytes.constData() + 4, static_cast<GLsizei>(bytes.size() - 4));
        GLint linked = 0;
        f->glGetProgramiv(device.program, GL_LINK_STATUS, &linked);
        // A refused binary can raise an OpenGL error; the queue is emptied so that a later
        // glGetError does not report it for another call.
        while (f->glGetError() != GL_NO_ERROR) {
        }
        if (linked != 0) return true;
        f->glDeleteProgram(device.program);
        // Zero again, so the destructor does not delete the same program twice.
        device.program = 0;
    }
    // Too short, or refused by this driver: it would fail every start, so it goes.
    QFile::remove(path);
    return false;
}

void saveProgramBinary(GlDevice& device, const QString& path)
{
    QOpenGLFunctions_4_3_Core* f = device.functions;
    GLint length = 0;
    f->glGetProgramiv(device.program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || !QDir().mkpath(QFileInfo(path).absolutePath())) return;
    // Room for the format word in front: a binary of 1000 bytes needs 1004. The array is later cut
    // to what the driver really wrote.
    QByteArray bytes(length + 4, '\0');
    GLsizei written = 0;
    GLenum format = 0;
    f->glGetProgramBinary(device.program, length, &written, &format, bytes.data() + 4);
    if (written <= 0) return;
    const auto word = static_cast<std::uint32_t>(format);
    std::memcpy(bytes.data(), &word, 4);
    bytes.truncate(written + 4);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an
    // interrupted or short write leaves no partial binary under the cache name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    if (file.write(bytes) == bytes.size()) file.commit();
}

bool compilePhotoProgram(GlDevice& device, const std::string& text, std::string& error)
{
    QOpenGLFunctions_4_3_Core* f = device.functions;
    const GLuint shader = f->glCreateShader(GL_COMPUTE_SHADER);
    const char* source = text.c_str();
    const auto length = static_cast<GLint>(text.size());
    f->glShaderSource(shader, 1, &source, &length);
    f->glCompileShader(shader);
    GLint compiled = 0;
    f->glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0) {
        error = trArgs("Не удалось собрать шейдер «Фото» для видеокарты — «Фото» будет считаться на процессоре. %1",
                       infoLog(f, shader, false));
        f->glDeleteShader(shader);
        return false;
    }
    device.program = f->glCreateProgram();
    // The hint takes effect at the next link, so it has to come before glLinkProgram for the
    // binary to be retrievable.
    f->glProgramParameteri(device.program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    f->glAttachShader(device.program, shader);
    f->glLinkProgram(device.program);
    // The shader is still attached, so this only marks it; OpenGL frees it together with the
    // program.
    f->glDeleteShader(shader);
    GLint linked = 0;
    f->glGetProgramiv(device.program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        error = trArgs("Не удалось скомпоновать шейдер «Фото» — «Фото» будет считаться на процессоре. %1",
                       infoLog(f, device.program, true));
        // The failed program stays in the device and is deleted by the destructor.
        return false;
    }
    return true;
}

}  // namespace

std::string shaderBinaryCache(GlDevice& device, const std::string& programText)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(programText.data(), static_cast<qsizetype>(programText.size())));
    // With the driver's strings in the key, a driver update or another card leads to a new file
    // name instead of a binary that no longer fits.
    for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
        const auto* text = reinterpret_cast<const char*>(device.functions->glGetString(name));
        if (text != nullptr) hash.addData(QByteArrayView(text, static_cast<qsizetype>(std::strlen(text))));
        // The separator keeps "ab" + "c" and "a" + "bc" from giving the same key; it is added for
        // a missing string too.
        hash.addData(QByteArrayView("\n", 1));
    }
    // 32 hex digits are the first 16 bytes of the hash.
    const QString file = QString::fromLatin1(hash.result().toHex().left(32)) + QStringLiteral(".bin");
    return (cacheFolder() + QStringLiteral("/") + file).toStdString();
}

bool buildPhotoProgram(GlDevice& device, const std::string& programText, std::string& error)
{
    GLint formats = 0;
    device.functions->glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // A driver may offer no binary formats at all; then the cache is neither read nor written.
    const bool cached = formats > 0;
    const QString path = cached ? QString::fromStdString(shaderBinaryCache(device, programText)) : QString();
    if (cached && loadProgramBinary(device, path)) return true;
    if (!compilePhotoProgram(device, programText, error)) return false;
    if (cached) saveProgramBinary(device, path);
    return true;
}

}  // namespace qor::pathtrace
