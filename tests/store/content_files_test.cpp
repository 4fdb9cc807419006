/*
 * Checks the helpers that handle content files: hex conversion, whole-file replacement, texture
 * checks, Ed25519 signatures and SHA-256. Files are written under temporary folders, and the
 * failure cases also check what is left on disk and which message is given. Signatures are checked
 * with keys made here, with published vectors and against Python; the digest is checked against
 * sha256sum. The tests that need an outside tool are skipped when it cannot be run.
 */
#include "store/content_files.h"

#include <cctype>
#include <filesystem>

#include <gtest/gtest.h>
#include <sodium.h>

#include "../temp_folder.h"
#include "tool_runner.h"

namespace qor::store {
namespace {

TEST(Hex, BothDirections)
{
    const std::vector<std::uint8_t> bytes = {0x00, 0xAB, 0xFF};
    EXPECT_EQ(toHex(bytes.data(), bytes.size()), "00abff");
    std::vector<std::uint8_t> back;
    EXPECT_TRUE(fromHex("00aBfF", back));
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(fromHex("abc", back));
    EXPECT_FALSE(fromHex("0g", back));
    EXPECT_TRUE(fromHex("", back));
    EXPECT_TRUE(back.empty());
    // A bad digit stops the decoding but leaves the bytes before it in the output, here 0x01, so
    // callers must go by the returned result and not by the vector.
    EXPECT_FALSE(fromHex("01zz", back));
    EXPECT_EQ(back, std::vector<std::uint8_t>{0x01});
}

TEST(WriteFileAtomic, CreatesFoldersAndReplacesWhole)
{
    TempFolder folder;
    const std::filesystem::path target = std::filesystem::path(folder.path()) / "a" / "б" / "blocks.json";
    const std::string first = "первый текст, длинный";
    std::string error;
    ASSERT_TRUE(writeFileAtomic(target, reinterpret_cast<const std::uint8_t*>(first.data()), first.size(), error));
    EXPECT_EQ(TempFolder::read(target.string()), first);
    // One byte replaces a much longer text, so leftovers of the first content would show.
    ASSERT_TRUE(writeFileAtomic(target, reinterpret_cast<const std::uint8_t*>("x"), 1, error));
    EXPECT_EQ(TempFolder::read(target.string()), "x");
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()), {}), 1);
}

TEST(WriteFileAtomic, FailedRenameKeepsTheTargetAndLeavesNoTemporaryFile)
{
    // A non-empty folder where the file must go cannot be replaced by a rename, even as root.
    TempFolder folder;
    folder.write("target/inside", "keep");
    const std::filesystem::path target = std::filesystem::path(folder.path()) / "target";
    std::string error;
    EXPECT_FALSE(writeFileAtomic(target, reinterpret_cast<const std::uint8_t*>("new"), 3, error));
    EXPECT_EQ(error, "Это папка — «" + displayPath(target) + "»");
    EXPECT_EQ(TempFolder::read(folder.file("target/inside")), "keep");
    // The count covers the top folder only: the one entry is target itself, so no temporary file
    // was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(WriteFileAtomic, ParentOccupiedByAFileFailsAtTheTemporaryFile)
{
    TempFolder folder;
    folder.write("plain", "file");
    const std::filesystem::path target = std::filesystem::path(folder.path()) / "plain" / "x.json";
    std::string error;
    EXPECT_FALSE(writeFileAtomic(target, reinterpret_cast<const std::uint8_t*>("new"), 3, error));
    EXPECT_EQ(error, "Папка не найдена — «" + displayPath(target) + "»");
}

TEST(CheckTextureFile, PresenceAndDigest)
{
    TempFolder folder;
    folder.write("textures/a.png", "picture");
    model::TextureRef ref;
    ref.file = "textures/a.png";
    std::string error;
    EXPECT_TRUE(checkTextureFile(folder.path(), ref, error));
    ref.sha256 = sha256Hex(std::string("picture"));
    EXPECT_TRUE(checkTextureFile(folder.path(), ref, error));
    // Digests are compared as lower-case text: the same value in capitals is reported as a changed
    // file, although fromHex() accepts both cases.
    std::string upper = ref.sha256;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ref.sha256 = upper;
    EXPECT_FALSE(checkTextureFile(folder.path(), ref, error));
    EXPECT_EQ(error, "Файл текстуры «textures/a.png» изменён или повреждён");
    ref.file = "textures/b.png";
    EXPECT_FALSE(checkTextureFile(folder.path(), ref, error));
    // ref still carries the upper-case digest, so a missing file is reported ahead of a mismatch.
    EXPECT_EQ(error, "Нет файла текстуры «textures/b.png»");
}

struct Signer {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    Signer()
    {
        // A fixed seed gives the same key pair on each run, which keeps the signatures repeatable.
        unsigned char seed[crypto_sign_SEEDBYTES] = {7};
        crypto_sign_seed_keypair(pk, sk, seed);
    }
    std::string key() const { return toHex(pk, sizeof pk); }
    std::string sign(const std::string& message) const
    {
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(), sk);
        return toHex(sig, sizeof sig);
    }
};

TEST(VerifySignature, KeysAndSignatureTexts)
{
    const Signer signer;
    const std::string message = "{\"format\":\"qor-catalog-index\"}";
    const std::string sig = signer.sign(message);
    // Line breaks at the end or in the middle of the signature text are ignored. The cut to 126
    // digits gives 63 bytes, one short of an Ed25519 signature, and is refused.
    EXPECT_TRUE(verifySignature(message, sig + "\r\n", {signer.key()}));
    EXPECT_TRUE(verifySignature(message, sig.substr(0, 64) + "\n" + sig.substr(64), {signer.key()}));
    EXPECT_FALSE(verifySignature(message, sig.substr(0, 126), {signer.key()}));
    EXPECT_FALSE(verifySignature(message, sig, {}));
    EXPECT_FALSE(verifySignature(message + " ", sig, {signer.key()}));
    const std::string shortKey = signer.key().substr(0, 62);
    const std::string otherKey(64, 'a');
    // One matching key is enough: the 62-digit key and the one that does not match are passed
    // over. Key text is read strictly, so a leading space makes even the right key unusable.
    EXPECT_TRUE(verifySignature(message, sig, {shortKey, otherKey, signer.key()}));
    EXPECT_FALSE(verifySignature(message, sig, {" " + signer.key()}));
}

// RFC 8032, section 7.1: tests 1 to 3.
TEST(VerifySignature, Rfc8032Vectors)
{
    const struct {
        const char* key;
        const char* message;
        const char* signature;
    } cases[] = {
        {"d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
         "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46b"
         "d25bf5f0595bbe24655141438e7a100b"},
        {"3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
         "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c"
         "387b2eaeb4302aeeb00d291612bb0c00"},
        {"fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025", "af82",
         "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984dc659"
         "4a7c15e9716ed28dc027beceea1ec40a"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes;
        // The message column is hex as well: 72 is the single byte 0x72, and the empty text is an
        // empty message.
        ASSERT_TRUE(fromHex(c.message, bytes));
        const std::string message(bytes.begin(), bytes.end());
        EXPECT_TRUE(verifySignature(message, c.signature, {c.key})) << c.key;
        std::string changed = c.signature;
        // Swaps one digit for another valid one, changing byte 5 of the signature. The text still
        // decodes to 64 bytes, so the refusal comes from the signature check and not from the hex
        // parsing.
        changed[10] = changed[10] == '0' ? '1' : '0';
        EXPECT_FALSE(verifySignature(message, changed, {c.key})) << c.key;
    }
}

TEST(VerifySignature, AgreesWithPythonCryptography)
{
    const std::string script =
        "from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey\n"
        "from cryptography.hazmat.primitives import serialization as s\n"
        "k = Ed25519PrivateKey.from_private_bytes(bytes(range(32)))\n"
        "pub = k.public_key().public_bytes(s.Encoding.Raw, s.PublicFormat.Raw)\n"
        "print(pub.hex(), k.sign(b'catalogue index').hex())\n";
    // Probes for the package first, so that only its absence skips the test; a failure of the real
    // script then shows up in the size check.
    if (!runPython("import cryptography.hazmat\n").ran) GTEST_SKIP() << "python3 with cryptography is not available";
    const ToolResult run = runPython(script);
    // 64 digits of key, a space, 128 digits of signature and a newline; the signature therefore
    // starts at 65.
    ASSERT_EQ(run.output.size(), 64u + 1 + 128 + 1) << run.output;
    const std::string key = run.output.substr(0, 64);
    const std::string sig = run.output.substr(65, 128);
    EXPECT_TRUE(verifySignature("catalogue index", sig, {key}));
    EXPECT_FALSE(verifySignature("catalogue indeX", sig, {key}));
}

TEST(Sha256Hex, AgreesWithSha256sum)
{
    TempFolder folder;
    std::string content;
    // The bytes run through the values 0 to 250, including zero and values above 127, so a digest
    // that stopped at a null byte would differ.
    for (int i = 0; i < 100000; ++i) content += static_cast<char>(i * 7 % 251);
    folder.write("data.bin", content);
    const ToolResult run = runTool("sha256sum '" + folder.file("data.bin") + "'");
    if (!run.ran) GTEST_SKIP() << "sha256sum is not available";
    EXPECT_EQ(run.output.substr(0, 64), sha256Hex(content));
}

}  // namespace
}  // namespace qor::store
