#include <gtest/gtest.h>

#include <limits>

#include "core/sheet/PowerCursor.h"

using namespace vantrel;

TEST(PowerCursor, CompassBearings) {
  struct Case {
    double dx, dy;
    int az;
  } cases[] = {
      {0.001, -1000, 0},
      {1000, 0.001, 90},
      {0.001, 1000, 180},
      {-1000, 0.001, 270},
      {-1000, -0.001, 270},
      {1000, -1000, 45},
      {1000, 1000, 135},
      {-1000, 1000, 225},
      {-1000, -1000, 315},
      {-0.001, -1000, 0},  // rounds to 360, reads 0
      {0, -5, 0},
      {0, 5, 180},
      {5, 0, 90},
      {-5, 0, 270},
      {0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    EXPECT_EQ(CompassAzimuth(c.dx, c.dy), c.az);
  }
}

TEST(PowerCursor, Readouts) {
  struct Case {
    double x, y, zoom, plotScale, erp;
    const char* text;
  } cases[] = {
      // On the unit ring at zoom 0.6 (3000 twips out), just below due east.
      {5800 * 0.6 + 3000, 6300 * 0.6 + 0.01, 0.6, 1, 10, " 90° 10.00 kW"},
      {5800 * 0.6, 6300 * 0.6 - 3000, 0.6, 1, 10, " 0° 10.00 kW"},
      {5800 * 0.6, 6300 * 0.6 + 3000, 0.6, 1, 10, " 180° 10.00 kW"},
      {5800 * 0.6 - 3000, 6300 * 0.6, 0.6, 1, 10, " 270° 10.00 kW"},
      // The outer ring (5000 · z) at plot scale 0.5 reads four times the ERP.
      {5800, 6300 - 5000, 1, 0.5, 10, " 0° 40.00 kW"},
      {5800 + 2500, 6300, 1, 1, 10, " 90° 2.50 kW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PowerCursorReadout(c.x, c.y, c.zoom, c.plotScale, c.erp), c.text);
  }
  EXPECT_FALSE(PowerCursorReadout(0, 0, 1, 1, 0).has_value());
  // No plot scale chosen yet (no redraw so far): read as the full scale, never a NaN text.
  EXPECT_EQ(PowerCursorReadout(5800 + 5000, 6300, 1, 0, 10), " 90° 10.00 kW");
  EXPECT_FALSE(PowerCursorReadout(0, 0, 1, 1, -5).has_value());
}

TEST(PowerCursor, ErpTextKeepsFourDigitsAndStepsItsUnit) {
  struct Case {
    double kw;
    const char* text;
  } cases[] = {
      // Ordinary licensed powers: kilowatts with two decimals.
      {10, "10.00 kW"},
      {2.5, "2.50 kW"},
      {1, "1.00 kW"},
      {99.994, "99.99 kW"},
      // Below 1 kW in watts (nothing at all stays in kW), from 100 of a unit up with one decimal.
      {0, "0.00 kW"},
      {0.000004, "0.00 kW"},
      {0.00001, "0.01 W"},
      {0.0123456, "12.35 W"},
      {0.25, "250.0 W"},
      {0.99994, "999.9 W"},
      // Rounding that reaches the next digit or unit is judged on the rounded figure.
      {0.99996, "1.00 kW"},
      {99.996, "100.0 kW"},
      {123.456, "123.5 kW"},
      {999.96, "1.00 MW"},
      {1500, "1.50 MW"},
      {654321, "654.3 MW"},
      // Beyond the last unit the figure takes an exponent instead of hundreds of digits.
      {999960, "1.000E+3 MW"},
      {1234567, "1.235E+3 MW"},
      {1e300, "1.000E+297 MW"},
      {std::numeric_limits<double>::infinity(), "1.798E+305 MW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kw);
    EXPECT_EQ(ErpText(c.kw), c.text);
  }
  // The readout itself: an absurd licensed ERP, read at the unit ring and far out
  // where the square of the distance overflows.
  EXPECT_EQ(PowerCursorReadout(5800 + 5000, 6300, 1, 1, 1e300), " 90° 1.000E+297 MW");
  EXPECT_EQ(PowerCursorReadout(5800 + 5000, 6300, 1, 1e-200, 1e300), " 90° 1.798E+305 MW");
}

TEST(PowerCursor, MouseUpKeepsTheSheetInsideTheBars) {
  struct Case {
    double left, top;
    int hMax, vMax;
    double wantLeft, wantTop;
  } cases[] = {
      {-100, 200, 1000, 5000, -100, 200},       // inside: unchanged
      {50, 400, 1000, 5000, 0, 350},            // above and left of home
      {-1200, -5200, 1000, 5000, -970, -4970},  // past the far ends: 30 twips back
      {-40, 0, 20, 5000, -20, 0},               // bar shorter than the margin
      {-10, 0, 0, 5000, 0, 0},                  // no horizontal range at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
    SheetOffset s = PullSheetBack({c.left, c.top}, c.hMax, -760, c.vMax);
    EXPECT_DOUBLE_EQ(s.left, c.wantLeft);
    EXPECT_DOUBLE_EQ(s.top, c.wantTop);
  }
}

TEST(PowerCursor, MouseUpLeavesTheSheetHomeOnAnAxisWithoutABar) {
  // After a zoom-out the redraw hides the vertical bar with a Max below its Min
  // (-1920 against -760): the sheet stays at Top 350 instead of dropping out of view.
  struct Case {
    double left, top;
    int hMax, vMin, vMax;
    bool hShown, vShown;
    double wantLeft, wantTop;
  } cases[] = {
      {0, 360, 0, -760, -1920, false, false, 0, 350},        // zoom 50 % from 100 %
      {0, 350, 0, -760, -520, false, false, 0, 350},         // zoom 75 % from 100 %
      {0, 350, 0, -760, -1920, false, true, 0, 350},         // Max below Min, even if shown
      {0, -180, 0, -760, 180, false, false, 0, 350},         // hidden bar with a range
      {-500, 200, 2600, -760, -1920, false, false, 0, 350},  // hidden horizontal bar
      {-500, 200, -40, -760, 5000, true, true, 0, 200},      // horizontal Max below its Min 0
      {-500, 200, 2600, -760, 5000, true, true, -500, 200},  // both bars in use: as before
      {-3000, -5200, 2600, -760, 5000, true, true, -2570, -4970},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " vMax " << c.vMax);
    SheetOffset s = PullSheetBack({c.left, c.top}, c.hMax, c.vMin, c.vMax, c.hShown, c.vShown);
    EXPECT_DOUBLE_EQ(s.left, c.wantLeft);
    EXPECT_DOUBLE_EQ(s.top, c.wantTop);
  }
}
