/*
 * Checks the intensity profiles of lamps: 181 relative values, one per whole degree from the beam
 * axis to the opposite direction. beamProfile computes one from a beam angle and parseIes reads
 * one from LM-63 text, scaled so that its peak is 1. profileFlux integrates a profile over the
 * sphere, and lumens divided by that integral give candela. The parser tests assemble their input
 * with iesFile and compare the message whenever a file is refused.
 */
#include "scene/light/light_profile.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "scene/data_file.h"

namespace qor::scene {
namespace {

/// An LM-63 file with TILT=NONE, one lamp and the given angles and candela rows.
std::string iesFile(const std::string& vertical, int v, int n, const std::string& horizontal, const std::string& table,
                    const std::string& tilt = "TILT=NONE\n")
{
    // The counts v and n are written as given and not taken from the lists, so a test can announce
    // more angles than it supplies. The two header lines end in CR LF and the others in LF, so
    // every file made here mixes both.
    return "IESNA:LM-63-2002\r\n[TEST] x\r\n" + tilt + "1 1000 1 " + std::to_string(v) + " " + std::to_string(n) +
           " 1 2 0.1 0.1 0\n1 1 20\n" + vertical + "\n" + horizontal + "\n" + table;
}

TEST(BeamProfile, PlainAndSoftForms)
{
    const auto plain = beamProfile(36, false);
    ASSERT_EQ(plain.size(), 181U);
    EXPECT_FLOAT_EQ(plain[0], 1.0F);
    // The beam angle is the full width at half intensity, so 36° falls to one half at 18° from the
    // axis.
    EXPECT_FLOAT_EQ(plain[18], 0.5F);
    EXPECT_LT(plain[60], 1e-6F);
    EXPECT_EQ(plain[100], 0.0F);  // underflows

    const auto soft = beamProfile(36, true);
    EXPECT_FLOAT_EQ(soft[18], 0.5F);
    // The soft form reaches an exact zero between 41° and 42°, while the plain one only fades
    // until the float runs out.
    EXPECT_GT(soft[41], 0.0F);
    for (int a = 42; a <= 180; ++a) EXPECT_EQ(soft[static_cast<std::size_t>(a)], 0.0F) << a;
}

TEST(BeamProfile, FullBeamAndClampedAngles)
{
    for (float v : beamProfile(360, false)) EXPECT_EQ(v, 1.0F);
    const auto soft = beamProfile(360, true);
    // At 360° the soft form is a hemisphere with a hard edge: 89° still has the full value and 90°
    // has none.
    for (int a = 0; a <= 180; ++a) EXPECT_EQ(soft[static_cast<std::size_t>(a)], a <= 89 ? 1.0F : 0.0F) << a;
    // Beam angles are held within 1° to 360°, so 0.5 counts as 1 and 500 as 360.
    EXPECT_EQ(beamProfile(0.5, false), beamProfile(1, false));
    EXPECT_EQ(beamProfile(500, true), beamProfile(360, true));
    // A wide soft beam fades out over its last ten degrees before 90.
    const auto wide = beamProfile(200, true);
    // At 81° the fade from 80° to 90° has (90 − 81) / 10 = 0.9 left. The exponent uses half the
    // beam angle, 100°, and the product is about 0.156.
    EXPECT_NEAR(wide[81], 0.9F * 0.25F * std::exp(-std::numbers::ln2 * std::pow(81.0 / 100.0, 3.0)), 1e-6);
}

TEST(ProfileFlux, IntegratesOverTheSphere)
{
    // The tolerance of 1e-9 demands exact areas for the one-degree bands. A trapezoid sum of the
    // sine over the same steps would be off by about 3e-4.
    EXPECT_NEAR(profileFlux(std::vector<float>(181, 1.0F)), 4 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(1000.0 / profileFlux(std::vector<float>(181, 1.0F)), 79.577, 1e-3);
    std::vector<float> hemisphere(181, 0.0F);
    for (int a = 0; a <= 90; ++a) hemisphere[static_cast<std::size_t>(a)] = 1.0F;
    // The drop from 1 at 90° to 0 at 91° adds about half of one band, 2π × 0.01745 / 2 ≈ 0.055,
    // hence the wide tolerance.
    EXPECT_NEAR(profileFlux(hemisphere), 2 * std::numbers::pi, 0.06);
    // With fewer than two samples there is no band to integrate and the flux is 0.
    EXPECT_EQ(profileFlux({}), 0.0);
    EXPECT_EQ(profileFlux({1.0F}), 0.0);
}

TEST(ParseIes, OnePlaneInterpolatesAndEndsAtTheLastAngle)
{
    std::vector<float> p;
    std::string error;
    ASSERT_TRUE(parseIes(iesFile("0 90", 2, 1, "0", "100 50"), p, error)) << error;
    ASSERT_EQ(p.size(), 181U);
    EXPECT_FLOAT_EQ(p[0], 1.0F);
    EXPECT_FLOAT_EQ(p[45], 0.75F);
    EXPECT_FLOAT_EQ(p[90], 0.5F);
    // Angles beyond the last one in the file are dark; its value is not carried on.
    for (int a = 91; a <= 180; ++a) EXPECT_EQ(p[static_cast<std::size_t>(a)], 0.0F);
    EXPECT_TRUE(error.empty());
}

TEST(ParseIes, HorizontalPlanesAreAveraged)
{
    std::vector<float> p;
    std::string error;
    // Each row is one horizontal plane. The average is 200 at 0° and 0 at 180°, so 90° gets 100,
    // half of the peak.
    ASSERT_TRUE(parseIes(iesFile("0 180", 2, 2, "0 90", "100 0\n300 0"), p, error)) << error;
    EXPECT_FLOAT_EQ(p[0], 1.0F);
    EXPECT_FLOAT_EQ(p[90], 0.5F);
    EXPECT_FLOAT_EQ(p[180], 0.0F);
}

TEST(ParseIes, FirstAngleAboveZeroTakesItsOwnValue)
{
    // Angles 10..50: 10° is the first angle and has no segment before it.
    std::vector<float> p;
    std::string error;
    ASSERT_TRUE(parseIes(iesFile("10 50", 2, 1, "0", "40 80"), p, error)) << error;
    EXPECT_EQ(p[9], 0.0F);
    EXPECT_FLOAT_EQ(p[10], 0.5F);  // 40 of the peak 80; 0° is dark, so the peak scales
    EXPECT_FLOAT_EQ(p[30], 0.75F);
    EXPECT_FLOAT_EQ(p[50], 1.0F);
}

TEST(ParseIes, UplightIsScaledToItsPeak)
{
    std::vector<float> p;
    std::string error;
    ASSERT_TRUE(parseIes(iesFile("0 90 180", 3, 1, "0", "1 0 200"), p, error)) << error;
    // The divisor is the largest value at any angle, not the one on the axis, so 0° becomes 1 /
    // 200 = 0.005.
    EXPECT_FLOAT_EQ(p[180], 1.0F);
    EXPECT_FLOAT_EQ(p[0], 0.005F);
}

TEST(ParseIes, FineAnglesAndTiltBlock)
{
    std::string angles, values;
    for (int i = 0; i <= 72; ++i) {
        char buffer[16];
        // to_chars writes no terminating zero, so the string is built from the start of the buffer
        // and the returned end pointer.
        angles += std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, i * 2.5).ptr) + " ";
        values += std::to_string(1000 - i * 5) + " ";
    }
    std::vector<float> fine, same;
    std::string error;
    ASSERT_TRUE(parseIes(iesFile(angles, 73, 1, "0", values), fine, error)) << error;
    // The values fall by 5 every 2.5°, so whole degrees between file angles lie on the same line:
    // 2° gives 996 / 1000 = 0.996.
    for (int a = 0; a <= 180; ++a) EXPECT_NEAR(fine[static_cast<std::size_t>(a)], 1.0 - a * 0.002, 1e-6) << a;

    // The block announces three angles and three factors. They have to be skipped to reach the
    // counts, and the factors do not change the profile.
    const std::string tilt = "TILT=INCLUDE\n1\n3\n0 45 90\n1.0 0.9 0.8\n";
    ASSERT_TRUE(parseIes(iesFile(angles, 73, 1, "0", values, tilt), same, error)) << error;
    EXPECT_EQ(same, fine);
}

TEST(ParseIes, EveryMessage)
{
    const std::string bad = "IES: неверный заголовок фотометрии";
    // The TILT line must start its line in capitals. Fewer than two vertical angles, no horizontal
    // angle, or 1001 of either is a bad header, as is a file cut after the first number behind
    // TILT. "100,5" ends the table because a comma is not part of a number, and a table without a
    // positive value counts as zero.
    const struct {
        std::string file, message;
    } cases[] = {
        {"IESNA:LM-63\nno tilt here\n1 2 3", "IES: нет строки TILT — это не файл LM-63"},
        {iesFile("0 90", 2, 1, "0", "100 50", "tilt=none\n"), "IES: нет строки TILT — это не файл LM-63"},
        {iesFile("0 90", 2, 1, "0", "100 50", " TILT=NONE\n"), "IES: нет строки TILT — это не файл LM-63"},
        {iesFile("0 90", 2, 1, "0", "100 50", "TILT=lamp.tlt\n"), "IES: TILT из внешнего файла не поддерживается"},
        {iesFile("0", 1, 1, "0", "100"), bad},
        {iesFile("0 90", 2, 0, "", "100 50"), bad},
        {iesFile("0 90", 1001, 1, "0", "100 50"), bad},
        {iesFile("0 90", 2, 1001, "0", "100 50"), bad},
        {iesFile("0 90", 2, 1, "0", "100 50").substr(0, 40), bad},
        {iesFile("0 90", 2, 1, "0", "100,5 50"), "IES: таблица силы света обрывается"},
        {iesFile("0 90", 2, 2, "0 90", "100 50 100"), "IES: таблица силы света обрывается"},
        {iesFile("0 90", 2, 1, "0", "0 0"), "IES: все значения силы света нулевые"},
        {iesFile("0 90", 2, 1, "0", "-5 -1"), "IES: все значения силы света нулевые"},
        // A tilt block announcing a huge count stops at the first word that is no number.
        {iesFile("0 90", 2, 1, "0", "100 50", "TILT=INCLUDE\n1 1e15 0 1\n"), bad},
    };
    for (const auto& c : cases) {
        std::vector<float> p;
        std::string error;
        EXPECT_FALSE(parseIes(c.file, p, error)) << c.file;
        EXPECT_EQ(error, c.message) << c.file;
    }
}

TEST(ParseIes, ValuesThatOverflowBetweenAnglesAreRefused)
{
    // Candela values at both ends of the double range: the interpolated ones overflow, and the
    // profile scaled by an infinite peak would hold NaN.
    const std::vector<std::uint8_t> file = test::dataFile("hostile/ies_overflow.ies");
    ASSERT_FALSE(file.empty());
    std::vector<float> p;
    std::string error;
    EXPECT_FALSE(parseIes(std::string(file.begin(), file.end()), p, error));
    EXPECT_EQ(error, "IES: значения силы света вне допустимого диапазона");
}

TEST(ParseIes, CarriageReturnsAndMissingFinalLineBreak)
{
    std::string file = iesFile("0 90", 2, 1, "0", "100 50");
    std::string crlf;
    for (char c : file) {
        // The header lines already end in CR LF and get a second CR here, which must not matter
        // either. The table ends without a line break in both versions.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    std::vector<float> a, b;
    std::string error;
    ASSERT_TRUE(parseIes(file, a, error));
    ASSERT_TRUE(parseIes(crlf, b, error)) << error;
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace qor::scene
