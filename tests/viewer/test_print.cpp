// Printing: the dialog played by the test, the printer and settings put in force,
// the font search, the page on a PDF file and the orientation put back.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "TestSystem.h"
#include "ViewerFixture.h"
#include "app/SheetPrinter.h"
#include "qt/QtPrinterService.h"

namespace vantrel::testing {
namespace {

using app::SheetPrinter;

// Width and height of the first page's media box, in points.
QSizeF MediaBox(const QByteArray& pdf) {
  static const QRegularExpression box(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"));
  const auto m = box.match(QString::fromLatin1(pdf));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

class PrintTest : public LoadedExampleTest {
 protected:
  QPrinter& Current() { return State().Printing().CurrentPrinter(); }
  // The user picks "Print to File (PDF)" with this name and these settings.
  void ChoosePdf(const QString& name, QPageLayout::Orientation orientation, int copies = 1) {
    const QString path = dir.filePath(name);
    p.printer.answers.push_back([=](QPrinter& printer) {
      printer.setOutputFileName(path);
      printer.setPageOrientation(orientation);
      printer.setCopyCount(copies);
      return true;
    });
  }
};

TEST_F(PrintTest, CancelPrintsNothingAndTouchesNothing) {
  Current().setOutputFileName(dir.filePath("before.pdf"));
  Current().setCopyCount(3);
  p.printer.answers.push_back([&](QPrinter& printer) {
    // Whatever the user changed before cancelling is dropped.
    printer.setOutputFileName(dir.filePath("changed.pdf"));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setCopyCount(7);
    return false;
  });
  Action("Prtstp")->trigger();
  EXPECT_EQ(p.printer.dialogsShown, 1);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  EXPECT_EQ(Current().outputFileName(), dir.filePath("before.pdf"));
  EXPECT_EQ(Current().pageLayout().orientation(), QPageLayout::Portrait);
  EXPECT_EQ(Current().copyCount(), 3);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintTest, PrintsOnePageAndPutsTheOrientationBack) {
  ChoosePdf("landscape.pdf", QPageLayout::Landscape, 2);
  Action("Prtstp")->trigger();
  const QByteArray pdf = ReadAll(dir.filePath("landscape.pdf"));
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_TRUE(pdf.contains("/Count 1"));
  const QSizeF media = MediaBox(pdf);
  EXPECT_GT(media.width(), media.height()) << "printed in landscape";
  // The substitute for Arial is embedded, bold.
  const QString face = QtPrinterService().ArialFace();
  EXPECT_TRUE(pdf.contains(face.toLatin1().replace(' ', "") + "-Bold")) << face.toStdString();
  EXPECT_EQ(State().View().SavedPrinterOrientation, 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // Back to portrait; the file and the copies stay and are preselected next time.
  EXPECT_EQ(Current().pageLayout().orientation(), QPageLayout::Portrait);
  EXPECT_EQ(Current().copyCount(), 2);
  QString preselectedFile, preselectedJob;
  QPageLayout::Orientation preselectedOrientation = QPageLayout::Landscape;
  int preselectedCopies = 0;
  p.printer.answers.push_back([&](QPrinter& printer) {
    preselectedFile = printer.outputFileName();
    preselectedJob = printer.docName();
    preselectedOrientation = printer.pageLayout().orientation();
    preselectedCopies = printer.copyCount();
    return true;
  });
  Part<QToolButton>("Command7")->click();
  EXPECT_EQ(preselectedFile, dir.filePath("landscape.pdf"));
  EXPECT_EQ(preselectedOrientation, QPageLayout::Portrait);
  EXPECT_EQ(preselectedCopies, 2);
  EXPECT_EQ(preselectedJob, "KVXR4417-A");  // the job's title: call sign and figure
  const QSizeF portrait = MediaBox(ReadAll(dir.filePath("landscape.pdf")));
  EXPECT_LT(portrait.width(), portrait.height());
}

TEST_F(PrintTest, EveryEntryPointPrints) {
  ChoosePdf("menu.pdf", QPageLayout::Portrait);
  ChoosePdf("toolbar.pdf", QPageLayout::Portrait);
  ChoosePdf("popup.pdf", QPageLayout::Portrait);
  Action("Prtstp")->trigger();
  Part<QToolButton>("Command7")->click();
  Action("Pprin")->trigger();
  for (const char* name : {"menu.pdf", "toolbar.pdf", "popup.pdf"})
    EXPECT_TRUE(ReadAll(dir.filePath(name)).contains("/Count 1")) << name;
}

TEST_F(PrintTest, WithoutArialTheJobEndsWithoutAPage) {
  p.printer.fonts = QStringList{"DejaVu Sans", "DejaVu Serif"};
  p.printer.arialFace = QStringLiteral("Arial");
  ChoosePdf("none.pdf", QPageLayout::Landscape);
  Action("Prtstp")->trigger();
  EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The failure path does not put the orientation back.
  EXPECT_EQ(Current().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(PrintTest, WithoutArialAMessageSaysNothingWasPrinted) {
  p.printer.fonts = QStringList{"DejaVu Sans", "DejaVu Serif"};
  p.printer.arialFace = QStringLiteral("Arial");
  struct Entry {
    const char* name;
    std::function<void()> print;
  } entries[] = {
      {"menu", [this] { Action("Prtstp")->trigger(); }},
      {"toolbar", [this] { Part<QToolButton>("Command7")->click(); }},
      {"popup", [this] { Action("Pprin")->trigger(); }},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    p.dialogs.messages.clear();
    ChoosePdf("none.pdf", QPageLayout::Portrait);
    e.print();
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
    ASSERT_EQ(p.dialogs.messages.size(), 1u);
    const MessageRequest& m = p.dialogs.messages[0];
    EXPECT_EQ(m.caption, "Print Pattern");
    EXPECT_TRUE(m.text.contains("Arial")) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains("not printed")) << m.text.toStdString();
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
    EXPECT_EQ(m.icon, MessageIcon::Warning);
  }
  // Cancelling the dialog is no failure: nothing is said.
  p.dialogs.messages.clear();
  Action("Prtstp")->trigger();
  EXPECT_TRUE(p.dialogs.messages.empty());
  // With the face back the page prints, and nothing is said either.
  p.printer.fonts = QStringList{"DejaVu Sans", "Arial"};
  ChoosePdf("page.pdf", QPageLayout::Portrait);
  Action("Prtstp")->trigger();
  EXPECT_TRUE(ReadAll(dir.filePath("page.pdf")).contains("/Count 1"));
  EXPECT_TRUE(p.dialogs.messages.empty());
}

TEST_F(PrintTest, AFileThatCannotBeWrittenEndsTheJobQuietly) {
  QFile blocker(dir.filePath("plain"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ChoosePdf("plain/page.pdf", QPageLayout::Portrait);
  Action("Prtstp")->trigger();
  EXPECT_FALSE(QFile::exists(dir.filePath("plain/page.pdf")));
  EXPECT_TRUE(p.dialogs.messages.empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The next print goes ahead as usual.
  ChoosePdf("page.pdf", QPageLayout::Portrait);
  Action("Prtstp")->trigger();
  EXPECT_TRUE(ReadAll(dir.filePath("page.pdf")).contains("/Count 1"));
}

TEST_F(PrintTest, FontSearchStartsAtTheLastPositionAndWrapsAround) {
  p.printer.arialFace = QStringLiteral("Arial");
  p.printer.fonts = QStringList{"Courier", "Arial", "Times", "Arial", "Symbol"};
  State().ArrangeView().PrinterFontIndex = 2;
  EXPECT_EQ(State().Printing().ChoosePrinterFont(State().ArrangeView()), "Arial");
  EXPECT_EQ(State().View().PrinterFontIndex, 3);
  // Another printer with a shorter list: the search starts over from the first.
  p.printer.fonts = QStringList{"Arial", "Times"};
  EXPECT_EQ(State().Printing().ChoosePrinterFont(State().ArrangeView()), "Arial");
  EXPECT_EQ(State().View().PrinterFontIndex, 0);
  p.printer.fonts = QStringList{"arial", "ARIAL"};  // letter case counts
  EXPECT_EQ(State().Printing().ChoosePrinterFont(State().ArrangeView()), "");
  EXPECT_EQ(State().View().PrinterFontIndex, 0);
}

TEST(PrinterFonts, FindFontFrom) {
  const QStringList names{"A", "Arial", "B", "Arial", "C"};
  struct Case {
    int start;
    std::optional<int> found;
  } cases[] = {{0, 1}, {1, 1}, {2, 3}, {4, 1}, {5, 1}, {-1, 1}, {99, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    EXPECT_EQ(app::FindFontFrom(names, c.start, "Arial"), c.found);
  }
  EXPECT_EQ(app::FindFontFrom(names, 2, "Helvetica"), std::nullopt);
  EXPECT_EQ(app::FindFontFrom({}, 0, "Arial"), std::nullopt);
}

TEST(PrinterChoice, MatchesInstalledPrintersIgnoringCase) {
  const QStringList installed{"Office", "Lab_Laser", "OFFICE", "Plotter"};
  struct Case {
    const char* current;
    const char* chosen;
    const char* result;
  } cases[] = {
      {"Plotter", "lab_laser", "Lab_Laser"},  // letter case does not matter
      {"Plotter", "office", "OFFICE"},        // several match: the last listed wins
      {"OFFICE", "Office", "OFFICE"},         // already current (upper case)
      {"Plotter", "Gone", "Plotter"},         // none matches: the current one stays
      {"Plotter", "Plotter", "Plotter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.current) + " " + c.chosen);
    EXPECT_EQ(app::PrinterAfterChoice(c.current, c.chosen, installed), c.result);
  }
}

TEST(PrinterFonts, ArialStandsInThroughAFaceWithItsWidths) {
  QtPrinterService service;
  const QString face = service.ArialFace();
  EXPECT_TRUE(service.FontFamilies().contains(face)) << face.toStdString();
  if (QFontDatabase::hasFamily("Liberation Sans")) {
    EXPECT_TRUE(HasArialWidths("Liberation Sans"));
  }
  if (QFontDatabase::hasFamily("DejaVu Sans")) {
    EXPECT_FALSE(HasArialWidths("DejaVu Sans"));
  }
}

TEST(PrinterDialog, OffersNoSelectionAndNoPageRange) {
  QPrinter printer(QPrinter::HighResolution);
  auto dialog = MakePrinterDialog(printer, nullptr);
  EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
  EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
  EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintCurrentPage));
  // Windows shows its own print dialog, modal, from the options above: there is no
  // box of Qt's to look at, and opening it would wait for a user.
  if (kOnWindows) GTEST_SKIP() << "the system's own print dialog: its options are checked above";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    dialog->open();
    QApplication::processEvents();
    auto* range = dialog->findChild<QWidget*>("gbPrintRange");
    if (!range) GTEST_SKIP() << "this Qt's dialog has no page-range box";
    // Qt's own updates show the box again on every open: it must stay hidden.
    EXPECT_TRUE(range->isHidden());
    // Picking the printer again re-runs the dialog's own updates.
    if (auto* printers = dialog->findChild<QComboBox*>("printers")) {
      printers->setCurrentIndex(printers->count() - 1);
      printers->setCurrentIndex(0);
    }
    EXPECT_TRUE(range->isHidden());
    dialog->reject();
  }
}

}  // namespace
}  // namespace vantrel::testing
