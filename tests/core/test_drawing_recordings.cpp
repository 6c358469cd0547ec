// Every drawing operation of the screen sheet and the printed page, compared with
// recordings in tests/data/golden/*.jsonl (the form `vantrel render ... -o x.jsonl`
// writes). They pin the polar plot's rings, spokes, labels and traces, the texts
// and the tower sketch to the twip; a failure names the operation that differs
// and how. To accept a deliberate change of the drawing, run once with
// VANTREL_REGENERATE_GOLDEN=1 and read the diff (tests/data/README.md).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "core/draw/SheetDrawing.h"
#include "core/formats/PatternReader.h"
#include "core/model/NumberText.h"
#include "core/ops/DocumentOps.h"
#include "drawing_recording.h"
#include "export_test_support.h"

namespace vantrel::testing {
namespace {

struct RecordingCase {
  const char* golden;            // file name under tests/data/golden
  const char* example;           // pattern under examples/
  double zoom;                   // screen sheet zoom; 0: the printed page
  const char* rotate = nullptr;  // the Rotate answer applied after loading, then Scale to RMS 1
};

// A failing case is named by its file.
void PrintTo(const RecordingCase& c, std::ostream* os) { *os << c.golden; }

// What `vantrel render` records: a fresh view at the zoom, the screen sheet with its
// controls drawn in, or the page on US Letter less a quarter inch all round.
std::vector<DrawOp> Record(const RecordingCase& c) {
  std::string path = std::string(VANTREL_EXAMPLES) + "/" + c.example;
  std::string bytes = ReadFileBytes(path);
  EXPECT_FALSE(bytes.empty()) << path;
  PatternDocument doc;
  LoadPatternBytes(doc, path, bytes);
  if (c.rotate) {
    RotatePattern(doc, ReadNumber(c.rotate));
    ScalePattern(doc, ScaleMode::Rms);
  }

  ViewState view;
  const SheetTarget target = RenderTarget(doc, c.zoom == 0, c.zoom);
  PrepareRedraw(doc, view, target);
  RecordingCanvas canvas;
  DrawSheet(canvas, doc, view, target);
  return canvas.Ops();
}

class DrawingRecordings : public ::testing::TestWithParam<RecordingCase> {};

TEST_P(DrawingRecordings, MatchTheGoldenFile) {
  const RecordingCase& c = GetParam();
  const std::string path = std::string(VANTREL_TEST_DATA) + "/golden/" + c.golden;
  std::vector<DrawOp> drawn = Record(c);
  std::string lines = DrawOpsJsonLines(drawn);
  if (std::getenv("VANTREL_REGENERATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << lines;
    return;
  }

  std::string golden = ReadFileBytes(path);
  ASSERT_FALSE(golden.empty()) << "missing recording " << path << " (VANTREL_REGENERATE_GOLDEN=1 writes it)";
  if (lines == golden) return;

  // Not the same bytes: read the recording back and say which operations differ.
  std::vector<DrawOp> recorded;
  std::size_t start = 0, lineNo = 0;
  while (start < golden.size()) {
    std::size_t end = golden.find('\n', start);
    if (end == std::string::npos) end = golden.size();
    ++lineNo;
    std::string error;
    std::optional<DrawOp> op = ParseDrawOpLine(std::string_view(golden).substr(start, end - start), error);
    ASSERT_TRUE(op) << path << ":" << lineNo << ": " << error;
    recorded.push_back(*op);
    start = end + 1;
  }
  for (const std::string& difference : CompareRecordings(recorded, drawn))
    ADD_FAILURE() << c.golden << ": " << difference;
}

const RecordingCase kCases[] = {
    {"KVXR-directional.screen-0.6.jsonl", "KVXR-directional.fig", 0.6},
    {"KVXR-directional.screen-1.jsonl", "KVXR-directional.fig", 1},
    {"KVXR-directional.screen-2.4.jsonl", "KVXR-directional.fig", 2.4},
    {"KVXR-directional.page.jsonl", "KVXR-directional.fig", 0},
    {"WQMB-facemount.screen-0.6.jsonl", "WQMB-facemount.fig", 0.6},
    {"WQMB-facemount.screen-1.jsonl", "WQMB-facemount.fig", 1},
    {"WQMB-facemount.screen-2.4.jsonl", "WQMB-facemount.fig", 2.4},
    {"WQMB-facemount.page.jsonl", "WQMB-facemount.fig", 0},
    {"omni-KTLN.screen-0.6.jsonl", "omni-KTLN.pat", 0.6},
    {"omni-KTLN.screen-1.jsonl", "omni-KTLN.pat", 1},
    {"omni-KTLN.screen-2.4.jsonl", "omni-KTLN.pat", 2.4},
    {"omni-KTLN.page.jsonl", "omni-KTLN.pat", 0},
    // Rotated by 37 and scaled to RMS 1: values above 1 halve the plot scale and
    // switch the ring labels; the sketch turns with the header angles.
    {"KVXR-rotate37-rms.screen-0.6.jsonl", "KVXR-directional.fig", 0.6, "37"},
    {"KVXR-rotate37-rms.screen-1.jsonl", "KVXR-directional.fig", 1, "37"},
    {"KVXR-rotate37-rms.screen-2.4.jsonl", "KVXR-directional.fig", 2.4, "37"},
    {"KVXR-rotate37-rms.page.jsonl", "KVXR-directional.fig", 0, "37"},
};

INSTANTIATE_TEST_SUITE_P(Sheets, DrawingRecordings, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecordingCase>& p) {
                           std::string name = p.param.golden;
                           name.resize(name.size() - 6);  // ".jsonl"
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace vantrel::testing
