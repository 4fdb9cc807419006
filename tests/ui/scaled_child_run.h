#pragma once
// Runs one disabled test of this test program again in a child process whose
// screens have another pixel ratio (QT_SCALE_FACTOR), since a process fixes its
// ratio when its application starts.

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace qor::ui::testing {

/// Runs the test `filter` names (a DISABLED_ one) at the pixel ratio `scale`
/// and expects it to pass.
inline void expectPassesInChildAtScale(const char *scale, const char *filter) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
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

} // namespace qor::ui::testing
