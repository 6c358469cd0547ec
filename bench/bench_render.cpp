// Drawing the screen sheet into the viewer's pixmap at zoom 1 and 2.4, the
// printed page into a PDF, the recording, and a whole `vantrel render` to PNG
// (a process started per iteration, so it includes start-up and the PNG file).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPdfWriter>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>

#include "DrawingBench.h"
#include "core/canvas/RecordingCanvas.h"
#include "core/list/ValuesList.h"
#include "core/ops/DocumentOps.h"
#include "core/sheet/ScreenSheet.h"
#include "qt/SheetPainter.h"
#include "qt/SheetPixmap.h"

namespace {

vantrel::PatternDocument LoadExample() { return vantrel::bench::LoadExample("KVXR-directional.fig"); }

void BM_ScreenSheetPixmap(benchmark::State& state) {
  const double z = static_cast<double>(state.range(0)) / 10;
  vantrel::PatternDocument doc = LoadExample();
  vantrel::ViewState view;
  view.ZoomFactor = z;
  vantrel::FillSineCosineTables(view);
  vantrel::CanvasState surface;
  QPixmap pixmap(qCeil(12600 * z / 15), qCeil(17200 * z / 15));
  for (auto _ : state) {
    pixmap.fill(Qt::white);  // the redraw clears the surface first
    const vantrel::SheetTarget target = vantrel::SheetTarget::Screen(z, false);
    vantrel::PrepareRedraw(doc, view, target);
    auto placements = vantrel::DrawScreenSheetPixmap(pixmap, 15, target, doc, view, surface);
    benchmark::DoNotOptimize(placements);
  }
}
BENCHMARK(BM_ScreenSheetPixmap)->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);

void BM_PrintedPagePdf(benchmark::State& state) {
  vantrel::PatternDocument doc = LoadExample();
  vantrel::ViewState view;
  vantrel::FillSineCosineTables(view);
  QString comments = QString::fromStdString(vantrel::BuildCommentsText(doc));
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    const vantrel::SheetTarget target =
        vantrel::SheetTarget::Paper(vantrel::PrintableArea(pdf), comments.toStdString());
    vantrel::PrepareRedraw(doc, view, target);
    QPainter painter(&pdf);
    vantrel::PaintSheet(painter, pdf.logicalDpiX(), pdf.logicalDpiX(), 0, target, doc, view);
    painter.end();
    benchmark::DoNotOptimize(buffer.data().size());
  }
}
BENCHMARK(BM_PrintedPagePdf)->Unit(benchmark::kMillisecond);

void BM_ScreenSheetRecording(benchmark::State& state) {
  vantrel::PatternDocument doc = LoadExample();
  vantrel::ViewState view;
  view.ZoomFactor = 1;
  vantrel::FillSineCosineTables(view);
  for (auto _ : state) {
    vantrel::RecordingCanvas canvas;
    const vantrel::SheetTarget target = vantrel::SheetTarget::Screen(1, false);
    vantrel::PrepareRedraw(doc, view, target);
    auto controls = vantrel::DrawSheet(canvas, doc, view, target);
    benchmark::DoNotOptimize(controls);
  }
}
BENCHMARK(BM_ScreenSheetRecording)->Unit(benchmark::kMillisecond);

void BM_RenderCommandPng(benchmark::State& state) {
  QTemporaryDir dir;
  QString out = dir.filePath(QStringLiteral("sheet.png"));
  for (auto _ : state) {
    QProcess p;
    p.start(QStringLiteral(VANTREL_EXE),
            {QStringLiteral("render"), QStringLiteral(VANTREL_EXAMPLES "/KVXR-directional.fig"),
             QStringLiteral("-o"), out});
    p.waitForFinished(30000);
    if (p.exitCode() != 0) state.SkipWithError("vantrel render failed");
  }
}
BENCHMARK(BM_RenderCommandPng)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return vantrel::bench::RunDrawingBenchmarks(argc, argv); }
