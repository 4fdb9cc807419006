#pragma once
// Runs one disabled test of this test program again in a child process with an
// environment variable that a process reads once, when its application starts
// or opens its display: its screens' pixel ratio (QT_SCALE_FACTOR), the OpenGL
// version the driver gives (MESA_GL_VERSION_OVERRIDE).

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace qor::ui::testing {

/// Runs the test `filter` names (a DISABLED_ one) with the environment variable
/// `name` set to `value` and expects it to pass; a crash fails.
inline void expectPassesInChildWith(const char *name, const char *value,
                                    const char *filter) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--gtest_also_run_disabled_tests"),
       QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
  ASSERT_TRUE(child.waitForFinished(180000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0);
}

/// Runs the test `filter` names (a DISABLED_ one) at the pixel ratio `scale`
/// and expects it to pass.
inline void expectPassesInChildAtScale(const char *scale, const char *filter) {
  expectPassesInChildWith("QT_SCALE_FACTOR", scale, filter);
}

} // namespace qor::ui::testing
