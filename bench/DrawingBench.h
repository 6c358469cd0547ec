#pragma once
// What the drawing benchmarks (render, booklet) share: the examples loaded as the
// viewer loads them, and a main() with a GUI application.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <string_view>

#include "core/formats/PatternReader.h"

namespace vantrel::bench {

// `name` from the examples folder.
inline PatternDocument LoadExample(const char* name) {
  QFile f(QStringLiteral(VANTREL_EXAMPLES "/") + QLatin1String(name));
  f.open(QIODevice::ReadOnly);
  QByteArray bytes = f.readAll();
  PatternDocument doc;
  LoadPatternBytes(doc, name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return doc;
}

// Drawing needs a platform: offscreen unless one is named.
inline int RunDrawingBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vantrel::bench
