// Elevation cuts: each format's angle convention, round trips between the formats
// that hold them, and the figures of a cut against answers worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <cstdio>

#include "core/analysis/ElevationAnalysis.h"
#include "core/formats/Elevation.h"
#include "core/formats/Interchange.h"
#include "formats_test_support.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// A beam 2 degrees below the horizon: 1 there, falling 1/20 a degree, 0.05 beyond.
double Beam(double depression) {
  if (std::fabs(depression) > 90) return 0.05;
  return std::max(0.05, 1 - std::fabs(depression - 2) / 20);
}

std::string Dec(double v, int decimals) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

std::string Azimuths(const char* separator) {
  return Table([&](int a) { return std::to_string(a) + separator + "0"; });
}

// The same beam in each format's own convention.
std::string MsiFile() {
  return "NAME Tilted\r\nHORIZONTAL 360\r\n" + Azimuths(" ") + "VERTICAL 360\r\n" + Table([](int a) {
           return std::to_string(a) + " " + Dec(-20 * std::log10(Beam(DepressionFromMsi(a))), 2);
         });
}
std::string NsmaFile() {
  return "REVNUM:,NSMA WG16.99.050\r\nANTMAN:,Us\r\nMODNUM:,Tilted\r\nGUNITS:,DBD/DBR\r\nNUMCUT:,2\r\n"
         "PATCUT:,AZ\r\nPOLARI:,H/H\r\nNUPOIN:,360\r\nFSTLST:,0,359\r\n" +
         Azimuths(",") + "PATCUT:,EL\r\nPOLARI:,H/H\r\nNUPOIN:,361\r\nFSTLST:,-180,180\r\n" +
         Table([](int e) { return std::to_string(e) + "," + Dec(20 * std::log10(Beam(-e)), 2); }, -180, 180) +
         "ENDFIL:,EOF\r\n";
}
std::string EdxFile() {
  return "'Tilted',2.15,1\r\n" + Table([](int a) { return std::to_string(a) + ", 1"; }, 0, 350, 10) +
         "999\r\n1, 181\r\n0\r\n" +
         Table([](int e) { return std::to_string(e) + ", " + Dec(Beam(-e), 4); }, -90, 90);
}

struct FormatCase {
  const char* name;
  PatternFormat format;
  std::string (*file)();
};
const FormatCase kFormats[] = {{"msi", PatternFormat::Msi, MsiFile},
                               {"adf", PatternFormat::Adf, NsmaFile},
                               {"edx", PatternFormat::Edx, EdxFile}};

// How far a field may move through one format's written precision.
double Allowed(PatternFormat format, double value) {
  if (format == PatternFormat::Edx) return 0.5e-4 + 1e-12;
  return value * (std::pow(10, 0.005 / 20) - 1) + 1e-12;
}

Read ReadOk(PatternFormat format, const std::string& bytes) {
  Read r = ReadAs(format, bytes);
  EXPECT_TRUE(r.Ok()) << r.result.error << "\n" << bytes.substr(0, 200);
  return r;
}

Read Through(const Read& from, PatternFormat to, std::vector<std::string>* notes = nullptr) {
  WriteOptions options;
  options.source = from.result.source ? &*from.result.source : nullptr;
  WriteResult w = WritePattern(to, from.doc, options);
  EXPECT_TRUE(w.Ok()) << w.error;
  if (notes) *notes = w.notes;
  return ReadOk(to, w.bytes);
}

// The main cut's field at every whole depression in front, against the beam.
void ExpectBeam(const PatternDocument& doc, double allowed) {
  std::optional<std::size_t> main = MainElevationCut(doc.ElevationCuts, ElevationPolarisation::Unknown);
  ASSERT_TRUE(main);
  ElevationCut plane = WholePlane(doc.ElevationCuts, *main);
  for (int d = -90; d <= 90; ++d) {
    std::optional<double> v = FieldAtDepression(plane, d);
    ASSERT_TRUE(v) << "depression " << d;
    ASSERT_NEAR(*v, Beam(d), allowed + Beam(d) * 0.0013) << "depression " << d;
  }
  std::optional<ElevationFigures> f = AnalyseElevation(plane);
  ASSERT_TRUE(f);
  EXPECT_NEAR(f->beamTilt, 2, 1e-6);
  EXPECT_EQ(f->maximumDepression, 2);
}

}  // namespace

TEST(ElevationConvention, EachFormatPutsTheBeamTwoDegreesBelowTheHorizon) {
  for (const FormatCase& c : kFormats) {
    SCOPED_TRACE(c.name);
    Read r = ReadOk(c.format, c.file());
    ASSERT_EQ(r.doc.ElevationCuts.size(), 1u);
    ExpectBeam(r.doc, 0.5e-4);
  }
  EXPECT_EQ(DepressionFromMsi(270), -90);  // straight up
  EXPECT_EQ(DepressionFromMsi(180), 180);  // the horizon behind
  EXPECT_EQ(MsiFromDepression(-1), 359);
}

// Every pair of formats and back: the beam stays where it was, within what the
// formats write (two decimals of dB, four of field).
TEST(ElevationRoundTrip, EveryPairOfFormatsAndBack) {
  for (const FormatCase& from : kFormats)
    for (const FormatCase& to : kFormats) {
      SCOPED_TRACE(std::string(from.name) + " -> " + to.name + " -> " + from.name);
      Read source = ReadOk(from.format, from.file());
      Read there = Through(source, to.format);
      ExpectBeam(there.doc, Allowed(to.format, 1) + Allowed(from.format, 1));
      Read back = Through(there, from.format);
      ExpectBeam(back.doc, 2 * Allowed(to.format, 1) + 2 * Allowed(from.format, 1));
    }
}

TEST(ElevationRoundTrip, ThirdPartyMsiKeepsItsVerticalSectionThroughEdx) {
  const std::string path = std::string(VANTREL_THIRD_PARTY) + "/simulated_05T.msi";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "third-party sample not found at " << path;
  Read msi = ReadOk(PatternFormat::Msi, FileBytes(path));
  Read edx = Through(msi, PatternFormat::Edx);
  // The far half travels as the slice at azimuth 180.
  ASSERT_EQ(edx.doc.ElevationCuts.size(), 2u);
  EXPECT_EQ(edx.doc.ElevationCuts[1].azimuth, 180);
  Read back = Through(edx, PatternFormat::Msi);
  const ElevationCut& before = msi.doc.ElevationCuts.at(0);
  const ElevationCut& after = back.doc.ElevationCuts.at(0);
  ASSERT_EQ(after.points.size(), 360u);
  for (std::size_t i = 0; i < 360; ++i) {
    EXPECT_EQ(after.points[i].depression, before.points[i].depression);
    EXPECT_NEAR(after.points[i].field, before.points[i].field, 0.5e-4 + 2 * Allowed(PatternFormat::Msi, 1))
        << "depression " << before.points[i].depression;
  }
  EXPECT_NEAR(AnalyseElevation(after)->beamTilt, 5, 1e-9);
}

TEST(ElevationWrite, NotesForWhatAFormatCannotHold) {
  Read edx = ReadOk(PatternFormat::Edx, EdxFile());
  for (PatternFormat f : {PatternFormat::Fig, PatternFormat::Pat}) {
    WriteResult w = WritePattern(f, edx.doc, {});
    ASSERT_TRUE(w.Ok());
    ASSERT_FALSE(w.notes.empty());
    EXPECT_NE(w.notes.back().find("the elevation cut cannot be kept"), std::string::npos) << w.notes.back();
  }
  // A half-plane slice into MSI's whole circle: the far side gets the floor, not a copy of the end.
  std::vector<std::string> notes;
  Read msi = Through(edx, PatternFormat::Msi, &notes);
  bool said = false;
  for (const std::string& n : notes)
    said = said || n.find("are written as 100.00 dB attenuation") != std::string::npos;
  EXPECT_TRUE(said);
  EXPECT_NEAR(*FieldAtDepression(msi.doc.ElevationCuts[0], 135), 1e-5, 1e-9);
  // Without an elevation cut the neutral forms are written, as before.
  Read plain = ReadOk(PatternFormat::Msi, "NAME Flat\r\nHORIZONTAL 360\r\n" + Azimuths(" "));
  WriteResult w = WritePattern(PatternFormat::Edx, plain.doc, {});
  EXPECT_NE(w.bytes.find("999\r\n0, 0\r\n"), std::string::npos);
  w = WritePattern(PatternFormat::Adf, plain.doc, {});
  EXPECT_EQ(w.bytes.find("PATCUT:,EL"), std::string::npos);
}

TEST(ElevationWrite, CoarseAndFractionalAnglesAreResampledLinearlyInField) {
  std::string edx = "'Coarse',0,1\r\n" + Table([](int a) { return std::to_string(a) + ",1"; }, 0, 350, 10) +
                    "999\r\n1,3\r\n0\r\n-10,0.2\r\n-2.5,1\r\n5,0.4\r\n";
  Read r = ReadOk(PatternFormat::Edx, edx);
  WriteResult w = WritePattern(PatternFormat::Adf, r.doc, {});
  ASSERT_TRUE(w.Ok());
  // Elevation -10..5 in whole degrees; at 0 a third of the way from 1 (at -2.5) to 0.4 (at 5).
  EXPECT_NE(w.bytes.find("PATCUT:,EL\r\nPOLARI:,C/C\r\nNUPOIN:,16\r\nFSTLST:,-10,5\r\n"), std::string::npos)
      << w.bytes;
  EXPECT_NE(w.bytes.find("\r\n0," + Dec(20 * std::log10(0.8), 2) + "\r\n"), std::string::npos);
  EXPECT_NE(w.bytes.find("\r\n-6," + Dec(20 * std::log10(0.2 + 0.8 * 4 / 7.5), 2) + "\r\n"),
            std::string::npos);
}

// The hand-made cut of the README's worked example.
ElevationCut HandCut(double scale = 1) {
  ElevationCut c;
  c.label = "hand";
  for (auto [d, v] : std::initializer_list<std::pair<double, double>>{
           {-10, 0.2}, {-5, 0.5}, {0, 0.8}, {2, 1.0}, {4, 0.9}, {8, 0.4}, {12, 0.1}, {16, 0.3}, {20, 0.2}})
    c.points.push_back({d, v * scale});
  return c;
}

TEST(ElevationFigures, HandComputedCuts) {
  for (double scale : {1.0, 0.5}) {
    SCOPED_TRACE(scale);
    std::optional<ElevationFigures> f = AnalyseElevation(HandCut(scale));
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->maximum, scale);
    // Parabola through (0, 0.8), (2, 1), (4, 0.9): vertex at 2 + 2(0.8-0.9)/(2(0.8-2+0.9)) = 2.3333.
    EXPECT_NEAR(f->beamTilt, 2 + 1.0 / 3, 1e-9);
    // Half power 0.70711: above between 0 and -5 at -1.5482, below between 4 and 8 at 5.5431.
    ASSERT_TRUE(f->halfPowerBeamwidth);
    EXPECT_NEAR(*f->halfPowerBeamwidth, 7.0913, 1e-4);
    ASSERT_TRUE(f->firstNull);
    EXPECT_EQ(f->firstNull->depression, 12);
    EXPECT_NEAR(*f->firstNull->depthDb, 20, 1e-9);
    EXPECT_NEAR(f->firstNull->fillPercent, 10, 1e-9);
    EXPECT_NEAR(*f->horizonField, 0.8, 1e-12);
  }

  const double kHalf = 1 / std::sqrt(2.0);
  struct Case {
    const char* name;
    std::vector<ElevationPoint> points;
    double tilt;
    std::optional<double> beamwidth;
    std::optional<double> nullAt;
    std::optional<double> horizon;
  };
  const Case cases[] = {
      // A flat top: the middle of the run; no null below a falling edge that never rises.
      {"plateau",
       {{-4, 0.1}, {0, 1}, {2, 1}, {4, 1}, {8, 0.5}, {12, 0.2}},
       2,
       (4 + 4 * (1 - kHalf) / 0.5) - (0 - 4 * (1 - kHalf) / 0.9),
       std::nullopt,
       1},
      // Never below half power: no beamwidth; a dip above half power is not a null.
      {"broad", {{-2, 0.9}, {0, 1}, {2, 0.8}, {4, 0.9}}, -1.0 / 3, std::nullopt, std::nullopt, 1},
      // A null of zero field; the horizon between two points, linear in field.
      {"zero null",
       {{-3, 0.5}, {1, 1}, {5, 0.6}, {9, 0}, {13, 0.4}},
       1 + 4 * (0.5 - 0.6) / (2 * (0.5 - 2 + 0.6)),
       (1 + 4 * (1 - kHalf) / 0.4) - (1 - 4 * (1 - kHalf) / 0.5),
       9,
       0.5 + 0.5 * 3 / 4},
      // The maximum at the last point in front; the far side does not count.
      {"at the end", {{-90, 0.2}, {90, 0.9}, {120, 1}}, 90, std::nullopt, std::nullopt, 0.55 / 0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElevationCut cut;
    cut.points = c.points;
    std::optional<ElevationFigures> f = AnalyseElevation(cut);
    ASSERT_TRUE(f);
    EXPECT_NEAR(f->beamTilt, c.tilt, 1e-9);
    EXPECT_EQ(f->halfPowerBeamwidth.has_value(), c.beamwidth.has_value());
    if (f->halfPowerBeamwidth && c.beamwidth) {
      EXPECT_NEAR(*f->halfPowerBeamwidth, *c.beamwidth, 1e-6);
    }
    EXPECT_EQ(f->firstNull.has_value(), c.nullAt.has_value());
    if (f->firstNull && c.nullAt) {
      EXPECT_EQ(f->firstNull->depression, *c.nullAt);
      EXPECT_FALSE(f->firstNull->depthDb);
      EXPECT_EQ(f->firstNull->fillPercent, 0);
    }
    EXPECT_EQ(f->horizonField.has_value(), c.horizon.has_value());
    if (f->horizonField && c.horizon) {
      EXPECT_NEAR(*f->horizonField, *c.horizon, 1e-12);
    }
  }
  ElevationCut empty;
  EXPECT_FALSE(AnalyseElevation(empty));
}

TEST(ElevationFigures, ATiltJustAboveTheHorizonReadsAsZero) {
  // The parabola's vertex lies 1E-07 above the horizon: printed as 0.00, never -0.00.
  ElevationCut cut;
  cut.label = "EL H/H";
  cut.points = {{-1, 0.9 + 4e-8}, {0, 1.0}, {1, 0.9}, {10, 0.1}, {20, 0.2}};
  std::optional<ElevationFigures> f = AnalyseElevation(cut);
  ASSERT_TRUE(f);
  ASSERT_LT(f->beamTilt, 0);
  const std::vector<std::string> lines = ElevationTableLines({cut});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find(" 0.00° "), std::string::npos) << lines[2];
  EXPECT_EQ(lines[2].find("-0.00"), std::string::npos) << lines[2];
}

namespace {

// An MSI file whose VERTICAL section counts from the zenith: its beam at 92,
// 2 degrees below the horizon, half power about 3 degrees either side.
std::string ZenithMsi(bool withHorizontal) {
  std::string text = "NAME zenith\r\n";
  if (withHorizontal) text += "HORIZONTAL 360\r\n" + Table([](int a) { return std::to_string(a) + " 0"; });
  text += "VERTICAL 360\r\n" + Table([](int a) {
            const double off = a - 92;
            return std::to_string(a) + " " + std::to_string(std::min(30.0, off * off / 3));
          });
  return text;
}

}  // namespace

TEST(ElevationZero, AVerticalSectionCountedFromTheZenith) {
  // Read from the horizon, the beam is 2 degrees off straight down: a note says so.
  Read horizon = ReadAs(PatternFormat::Msi, ZenithMsi(true));
  ASSERT_TRUE(horizon.Ok()) << horizon.result.error;
  EXPECT_TRUE(
      horizon.HasNote("VERTICAL: the maximum lies at 92 in the file, within 10 degrees of straight up or "
                      "down; the file may count from the zenith"));
  ReadOptions zenith;
  zenith.elevationFrom = ElevationZero::Zenith;
  Read z = ReadAs(PatternFormat::Msi, ZenithMsi(true), zenith);
  ASSERT_TRUE(z.Ok()) << z.result.error;
  EXPECT_FALSE(z.HasNote("zenith"));
  std::optional<ElevationFigures> f = AnalyseElevation(z.doc.ElevationCuts.at(0));
  ASSERT_TRUE(f);
  EXPECT_NEAR(f->beamTilt, 2, 1e-9);
  // 3 dB down where (a - 92)^2 / 3 = 3.01: 3.005 degrees each side, linear in field between whole degrees.
  EXPECT_NEAR(*f->halfPowerBeamwidth, 6, 0.05);

  // A beam where broadcast beams point gets no note.
  const std::string path = std::string(VANTREL_THIRD_PARTY) + "/simulated_05T.msi";
  if (std::filesystem::exists(path)) {
    EXPECT_FALSE(ReadAs(PatternFormat::Msi, FileBytes(path)).HasNote("zenith"));
  }
  // A maker's file that counts from the zenith: its beam on the horizon.
  const std::string maker = std::string(VANTREL_THIRD_PARTY) + "/gecesars__T_END_FEED_8_Hpol_POL2.prn";
  if (!std::filesystem::exists(maker)) GTEST_SKIP() << "third-party sample not found at " << maker;
  EXPECT_TRUE(ReadAs(PatternFormat::Msi, FileBytes(maker)).HasNote("may count from the zenith"));
  Read m = ReadAs(PatternFormat::Msi, FileBytes(maker), zenith);
  EXPECT_NEAR(AnalyseElevation(m.doc.ElevationCuts.at(0))->beamTilt, 0, 0.01);
}

TEST(ElevationOnly, AFileOfElevationCutsAloneIsRead) {
  const std::string nsma =
      "REVNUM:,NSMA WG16.99.050\r\nGUNITS:,LIN\r\nNUMCUT:,1\r\nPATCUT:,EL\r\nPOLARI:,H/H\r\nNUPOIN:,3\r\n"
      "FSTLST:,-10,10\r\n-10,0.5\r\n-2,1\r\n10,0.3\r\nENDFIL:,EOF\r\n";
  struct Case {
    const char* name;
    PatternFormat format;
    std::string bytes;
  } cases[] = {{"MSI VERTICAL alone", PatternFormat::Msi, ZenithMsi(false)},
               {"NSMA EL cut alone", PatternFormat::Adf, nsma}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read r = ReadAs(c.format, c.bytes);
    ASSERT_TRUE(r.Ok()) << r.result.error;
    EXPECT_TRUE(r.HasNote("no azimuth pattern in the file: only its elevation cuts"));
    ASSERT_EQ(r.doc.ElevationCuts.size(), 1u);
    for (int a = 0; a < 360; ++a) {
      EXPECT_EQ(r.doc.HorizontalField[static_cast<std::size_t>(a)], 0);
      EXPECT_EQ(r.doc.VerticalField[static_cast<std::size_t>(a)], 0);
    }
  }
  // A file with neither is still refused.
  EXPECT_FALSE(ReadAs(PatternFormat::Msi, "NAME nothing\r\n").Ok());
}
