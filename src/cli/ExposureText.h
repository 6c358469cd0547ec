#pragma once
// The exposure command's request and its result as text, CSV, JSON and an HTML
// page round the plot; the report uses the same pieces.
#include <QCommandLineParser>
#include <QJsonObject>
#include <QString>
#include <vector>

#include "core/design/Exposure.h"
#include "core/formats/Interchange.h"

namespace vantrel::cli {

struct ExposureRequest {
  ExposureInput input;
  double frequencyMHz = 0;
  bool worstCase = false;
  double step = 5, to = 500;       // metres
  std::vector<ElevationCut> cuts;  // the input's pointers lead here
  ExposureResult result;
};

void AddExposureOptions(QCommandLineParser& parser);
// False with a usage message for a missing or out-of-range option.
bool ParseExposureOptions(const QCommandLineParser& parser, ExposureRequest& r, QString& message);
// Reads `file`'s elevation cuts (unless worst case) and fills r.result; false with a reason.
bool ComputeExposure(const QString& file, const ReadOptions& read, ExposureRequest& r, QString& error);

// "F from the elevation cut" / "F = 1 (worst case)", the inputs in one line.
QString ExposureSummary(const ExposureRequest& r);
QString ExposureText(const ExposureRequest& r);
QString ExposureCsv(const ExposureRequest& r);
QJsonObject ExposureJson(const ExposureRequest& r);
// The page round the plot `svg`, with the table below it.
QString ExposureHtml(const ExposureRequest& r, const QString& title, const QByteArray& svg);

}  // namespace vantrel::cli
