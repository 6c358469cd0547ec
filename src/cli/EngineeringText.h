#pragma once
// The texts of `vantrel check`, `table` and `compare`, shared with the report so
// that a figure reads the same on paper as on the terminal.
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/analysis/Composite.h"
#include "core/analysis/Engineering.h"

namespace vantrel::cli {

// "11.06 dB", or "infinite".
QString DbText(const std::optional<double>& db);
// The two results of `check` as lines (no file line), e.g.
// "47 CFR 73.316(b)(1) maximum to minimum: 11.06 dB (max at 35°, min at 215°), limit 15.00 dB: pass".
QStringList CheckLines(const DirectionalCheck& c);
QJsonObject CheckJson(const DirectionalCheck& c);

// "the vertical component is absent (no value above 1E-09): nothing to compare":
// why a comparison is refused.
QString AbsentComponentText(PatternComponent c);

// The comparison as lines, and as JSON.
QStringList CompareLines(const Comparison& c);
QJsonObject CompareJson(const Comparison& c);

struct TableText {
  bool erp = false;
  double erpKw = 0;
};
QString TableAsText(const std::vector<TableRow>& rows, const TableText& options);
QString TableAsCsv(const std::vector<TableRow>& rows, const TableText& options);
// The three columns an online antenna table takes: whole-degree azimuth, relative
// field to three decimals, and whether the azimuth is an additional one.
QString TableAsLms(const std::vector<TableRow>& rows);

}  // namespace vantrel::cli
