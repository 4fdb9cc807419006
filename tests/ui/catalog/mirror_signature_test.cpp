/*
 * Signs an index with an Ed25519 implementation other than the program's, serves the index and
 * signature over HTTP, and runs two rounds on them. The first mirror trusts the Python key and
 * must end fresh; the second is made with the default settings and must refuse the same answers.
 */
#include <gtest/gtest.h>

#include "store/tool_runner.h"
#include "ui/mirror_fixture.h"

namespace qor::ui::testing {
namespace {

// An index signed outside our code, by python3-cryptography's Ed25519, must verify under its key
// and only under its key.
TEST_F(MirrorTest, IndexSignedByPythonCryptography)
{
    if (!store::runPython("import cryptography.hazmat\n").ran) GTEST_SKIP() << "python3 with cryptography is not available";
    // The package has no category and nobody wished for it, so the round leaves it alone and it
    // stays listed in collections() with no package file on the server.
    const std::string text = indexText(json::array({json{{"id", "t"}, {"url", "packages/t.qorpk"}, {"size", 10}}}));
    // The signature covers exact bytes, so Python must read the very text that is served below.
    cacheFolder.write("index-to-sign.json", text);
    const std::string script =
        "from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey\n"
        "from cryptography.hazmat.primitives import serialization as s\n"
        "k = Ed25519PrivateKey.from_private_bytes(bytes(range(32)))\n"
        "pub = k.public_key().public_bytes(s.Encoding.Raw, s.PublicFormat.Raw)\n"
        "data = open('" + cacheFolder.file("index-to-sign.json") + "', 'rb').read()\n"
        "print(pub.hex(), k.sign(data).hex())\n";
    const store::ToolResult run = store::runPython(script);
    // Hex of the 32-byte key (64), a space, hex of the 64-byte signature (128) and a newline: 194
    // characters.
    ASSERT_EQ(run.output.size(), 64u + 1 + 128 + 1) << run.output;
    const std::string key = run.output.substr(0, 64);
    server.set("/index.json", {200, "application/json", qbytes(text)});
    server.set("/index.json.sig", {200, "text/plain", qbytes(run.output.substr(65, 128))});

    MirrorConfig trusting = config(server.base());
    trusting.storeConfig.trustedKeys = {key};
    make(trusting);
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFresh) << mirror->errorText().toStdString();
    EXPECT_EQ(mirror->collections().size(), 1);

    make();  // trusts only the tests' own key
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFailed);
    EXPECT_EQ(mirror->errorText(), "подпись индекса каталога неверна или ключ издателя не доверенный");
}

}  // namespace
}  // namespace qor::ui::testing
