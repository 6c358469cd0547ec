#pragma once
// The report page as a one-page PDF, or as an HTML page with the page's drawing
// and the plot's pointer readout.
#include <QByteArray>
#include <QString>

#include "core/report/ReportPage.h"

namespace vantrel {

bool RenderReportPdf(const ReportContent& content, const ReportPaper& paper, QByteArray& out, QString& error);
bool RenderReportHtml(const ReportContent& content, const ReportPaper& paper, QByteArray& out,
                      QString& error);

}  // namespace vantrel
