#include "qt/QtPrinterService.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace vantrel {
namespace {

// Keeps a widget hidden whenever the dialog tries to show it again (it does so on
// every show and when another printer is picked).
class KeepHidden : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Sent as the last step of showing: hiding here undoes the show at once.
    if (event->type() == QEvent::ShowToParent) static_cast<QWidget*>(watched)->hide();
    return QObject::eventFilter(watched, event);
  }
};

// Advance widths per 1000 units of the em for a few telling characters.
struct Widths {
  const char* text;
  double regular;
  double bold;
};
constexpr Widths kArialWidths[] = {
    {" ", 278, 278}, {"a", 556, 556}, {"i", 222, 278}, {"m", 833, 889},
    {"W", 944, 944}, {"A", 667, 722}, {"0", 556, 556}, {"r", 333, 389},
};

bool MatchesWidths(const QString& family, bool bold) {
  QFont font(family);
  font.setPixelSize(1000);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::NoFontMerging);
  if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0) return false;
  QFontMetricsF metrics(font);
  for (const Widths& w : kArialWidths) {
    const double expected = bold ? w.bold : w.regular;
    if (std::abs(metrics.horizontalAdvance(QString::fromLatin1(w.text)) - expected) > 2.5) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<QPrintDialog> MakePrinterDialog(QPrinter& printer, QWidget* owner) {
  auto dialog = std::make_unique<QPrintDialog>(&printer, owner);
  dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog->setOption(QAbstractPrintDialog::PrintToFile, true);
  // The page-range box is found by its name in Qt's dialog; without it there is
  // nothing to hide and the page range is ignored anyway (the print command prints
  // its one page whatever range comes back).
  if (auto* range = dialog->findChild<QWidget*>(QStringLiteral("gbPrintRange"))) {
    range->installEventFilter(new KeepHidden(range));
    range->hide();
  }
  return dialog;
}

bool QtPrinterService::AskPrinter(QPrinter& printer, QWidget* owner) {
  auto dialog = MakePrinterDialog(printer, owner);
  return dialog->exec() == QDialog::Accepted;
}

QStringList QtPrinterService::InstalledPrinters() { return QPrinterInfo::availablePrinterNames(); }

QStringList QtPrinterService::FontFamilies() { return QFontDatabase::families(); }

QString QtPrinterService::ArialFace() {
  QString arial = QStringLiteral("Arial");
  if (QFontDatabase::hasFamily(arial)) return arial;
  // fontconfig answers every name with some face; only a face with Arial's widths
  // can take its place on a page laid out for Arial.
  QString used = QFontInfo(QFont(arial)).family();
  if (!used.isEmpty() && HasArialWidths(used)) return used;
  return arial;
}

bool HasArialWidths(const QString& family) {
  return MatchesWidths(family, false) && MatchesWidths(family, true);
}

}  // namespace vantrel
