// Paths in status messages cut in their middle, keeping their start and their file name.

#include <gtest/gtest.h>

#include "ui/kit/message_paths.h"

namespace qor::ui {
namespace {

TEST(MessagePaths, ALongPathKeepsItsStartAndItsFileName)
{
    struct Case {
        const char* path;
        int longest;
        const char* shortened;
    };
    const Case cases[] = {
        {"/home/anna/Документы/Проекты/2026/март/saved.qor", 40, "/home/anna/Документы/Проекты/…/saved.qor"},
        {"/home/anna/Документы/Проекты/2026/март/saved.qor", 60, "/home/anna/Документы/Проекты/2026/март/saved.qor"},
        {"C:\\Users\\anna\\Documents\\Projects\\2026\\bath.qor", 30, "C:\\Users\\anna\\…\\bath.qor"},
        {"/tmp/a/очень-очень-длинное-имя-файла-проекта-ванной.qor", 30, "/tmp/a/очень-очень…-ванной.qor"},
        {"/x.qor", 3, "/x.qor"},
    };
    for (const Case& c : cases) {
        const QString out = shortenPathMiddle(QString::fromUtf8(c.path), c.longest);
        EXPECT_EQ(out, QString::fromUtf8(c.shortened)) << c.path;
        EXPECT_TRUE(out.endsWith(QString::fromUtf8(c.path).right(4))) << "the end of a path stays";
    }
}

TEST(MessagePaths, OnlyQuotedPathsAreShortened)
{
    const QString path = "/home/anna/Документы/Проекты/2026/март/x.qor";
    const QString text = "Не открылся «x.qor»: «" + path + "» — не файл проекта QORVANE 3D; ниша «Ниша/1»";
    EXPECT_EQ(shortenQuotedPaths(text, 30),
              "Не открылся «x.qor»: «/home/anna/Документы/…/x.qor» — не файл проекта QORVANE 3D; ниша «Ниша/1»");
    EXPECT_EQ(shortenQuotedPaths("«без конца /a/b/c/d/e/f", 5), "«без конца /a/b/c/d/e/f");
    EXPECT_EQ(shortenQuotedPaths("", 5), "");
}

}  // namespace
}  // namespace qor::ui
