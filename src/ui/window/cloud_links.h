#pragma once
// What the main window remembers of its cloud projects: the local cloud folder, the safe local name
// of a downloaded project, and per local file the cloud project it was last in step with.

#include <QString>

namespace qor::ui {

/// The cloud project a local file was last uploaded as or downloaded from, and its file time then.
struct CloudLink {
    qint64 id = 0;
    qint64 modifiedMs = 0;
};

/// "<documents>/QORVANE 3D/Облако" (not created here).
QString cloudFolder();
/// The local file name of a cloud project: safe characters, no control characters, never "." or "..",
/// always ending in ".qor".
QString cloudLocalName(const QString& name);
/// "cloud/links/" and the SHA-1 of the cleaned path; letter case counts, as on the file system.
QString cloudLinkKey(const QString& path);
/// The link of a file; id 0 and time 0 when there is none or it cannot be read.
CloudLink readCloudLink(const QString& path);
/// Remembers the file as in step with the cloud project now.
void writeCloudLink(const QString& path, qint64 id);

}  // namespace qor::ui
