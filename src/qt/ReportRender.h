#pragma once
// The report page as a one-page PDF, or as an HTML page with the page's drawing
// and the plot's pointer readout.
#include <QByteArray>
#include <QString>

#include "core/report/ReportPage.h"
#include "files/Status.h"

namespace vantrel {

Status RenderReportPdf(const ReportContent& content, const ReportPaper& paper, QByteArray& out);
Status RenderReportHtml(const ReportContent& content, const ReportPaper& paper, QByteArray& out);

}  // namespace vantrel
