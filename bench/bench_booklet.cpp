// Booklets of printed pages against one page at a time: `vantrel render --paper`
// with one file and with many (a process started per iteration, so start-up and
// the file are included), and the drawing of N pages into one PDF in process
// against one page into a PDF of its own. The "per_page" counters give seconds
// per page; the command's runs also give the booklet's bytes per page and the
// process's peak resident memory ("maxrss_kb"), which should not grow with pages.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "DrawingBench.h"
#include "PeerRun.h"
#include "core/list/ValuesList.h"
#include "core/ops/DocumentOps.h"
#include "qt/PaperBooklet.h"
#include "qt/SheetPainter.h"

namespace {

const char* const kExamples[] = {"KVXR-directional.fig", "WQMB-facemount.fig", "omni-KTLN.pat"};

QString ExamplePath(int i) { return QStringLiteral(VANTREL_EXAMPLES "/") + QLatin1String(kExamples[i % 3]); }

vantrel::PatternDocument Load(int i) { return vantrel::bench::LoadExample(kExamples[i % 3]); }

benchmark::Counter PerPage(double pages) {
  return benchmark::Counter(pages,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RunRender(benchmark::State& state, const QStringList& files, const QString& out) {
  QStringList args{QStringLiteral("render"), QStringLiteral("--paper")};
  args << files << QStringLiteral("-o") << out;
  QProcess p;
  p.start(QStringLiteral(VANTREL_EXE), args);
  p.waitForFinished(300000);
  if (p.exitCode() != 0) state.SkipWithError("vantrel render failed");
}

void BM_RenderPaperCommand(benchmark::State& state) {
  QTemporaryDir dir;
  QString out = dir.filePath(QStringLiteral("page.pdf"));
  for (auto _ : state) RunRender(state, {ExamplePath(0)}, out);
  state.counters["per_page"] = PerPage(1);
}
BENCHMARK(BM_RenderPaperCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs the command and returns its peak resident memory in KB (0 on failure).
long RunRenderMeasured(benchmark::State& state, const QStringList& files, const QString& out) {
  std::vector<QByteArray> args{QByteArray(VANTREL_EXE), "render", "--paper"};
  for (const QString& f : files) args.push_back(f.toLocal8Bit());
  args.push_back("-o");
  args.push_back(out.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    state.SkipWithError("cannot start vantrel");
    return 0;
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    state.SkipWithError("vantrel render failed");
    return 0;
  }
  return usage.ru_maxrss;
}

void BM_BookletCommand(benchmark::State& state) {
  QTemporaryDir dir;
  QString out = dir.filePath(QStringLiteral("book.pdf"));
  QStringList files;
  const auto pages = static_cast<double>(state.range(0));
  for (int i = 0; i < state.range(0); ++i) files << ExamplePath(i);
  long maxrss = 0;
  for (auto _ : state) maxrss = std::max(maxrss, RunRenderMeasured(state, files, out));
  state.counters["per_page"] = PerPage(pages);
  state.counters["bytes_per_page"] = static_cast<double>(QFileInfo(out).size()) / pages;
  state.counters["maxrss_kb"] = static_cast<double>(maxrss);
}
BENCHMARK(BM_BookletCommand)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A 100-page booklet beside a Python script drawing comparable pages with
// matplotlib's PdfPages (bench/peers/booklet_pdfpages.py). Goal: x_matplotlib at
// most 0.03. Skipped where matplotlib is not installed.
void BM_BookletVsPdfPages(benchmark::State& state) {
  // The Python on PATH may be a private one without Debian's matplotlib.
  QString python;
  for (const QString& candidate : {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
    QProcess probe;
    probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import matplotlib")});
    if (probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0) {
      python = candidate;
      break;
    }
  }
  if (python.isEmpty()) {
    state.SkipWithError("python3 has no matplotlib (apt-get install python3-matplotlib)");
    return;
  }
  QTemporaryDir dir;
  QStringList files;
  for (int i = 0; i < state.range(0); ++i) files << ExamplePath(i);
  const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
  const QString theirs = dir.filePath(QStringLiteral("matplotlib.pdf"));
  vantrel::bench::RunPaired(state,
                            {{"vantrel",
                              QStringLiteral(VANTREL_EXE),
                              QStringList{QStringLiteral("render"), QStringLiteral("--paper")} + files +
                                  QStringList{QStringLiteral("-o"), ours},
                              {}},
                             {"matplotlib",
                              python,
                              QStringList{QStringLiteral(VANTREL_PEERS "/booklet_pdfpages.py")} + files +
                                  QStringList{QStringLiteral("-o"), theirs},
                              {}}},
                            3);
  const auto pages = static_cast<double>(state.range(0));
  state.counters["vantrel_bytes_per_page"] = static_cast<double>(QFileInfo(ours).size()) / pages;
  state.counters["matplotlib_bytes_per_page"] = static_cast<double>(QFileInfo(theirs).size()) / pages;
}
BENCHMARK(BM_BookletVsPdfPages)
    ->ArgName("pages")
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void BM_OnePagePdfInProcess(benchmark::State& state) {
  vantrel::PatternDocument doc = Load(0);
  vantrel::ViewState view;
  vantrel::FillSineCosineTables(view);
  QString comments = QString::fromStdString(vantrel::BuildCommentsText(doc));
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    const vantrel::SheetTarget target =
        vantrel::SheetTarget::Paper(vantrel::PrintableArea(pdf), comments.toStdString());
    vantrel::PrepareRedraw(doc, view, target);
    QPainter painter(&pdf);
    vantrel::PaintSheet(painter, pdf.logicalDpiX(), pdf.logicalDpiX(), 0, target, doc, view);
    painter.end();
    benchmark::DoNotOptimize(buffer.data().size());
  }
  state.counters["per_page"] = PerPage(1);
}
BENCHMARK(BM_OnePagePdfInProcess)->Unit(benchmark::kMillisecond);

void BM_BookletInProcess(benchmark::State& state) {
  std::vector<vantrel::PatternDocument> docs;
  for (int i = 0; i < state.range(0); ++i) docs.push_back(Load(i));
  qint64 bytes = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    vantrel::PaperBooklet booklet(buffer);
    for (auto& doc : docs)
      if (!booklet.AddPage(doc)) state.SkipWithError("a page failed");
    if (!booklet.Finish()) state.SkipWithError("the PDF failed");
    bytes = buffer.size();
  }
  state.counters["per_page"] = PerPage(static_cast<double>(state.range(0)));
  state.counters["bytes_per_page"] = static_cast<double>(bytes) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_BookletInProcess)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vantrel::bench::RunDrawingBenchmarks(argc, argv); }
