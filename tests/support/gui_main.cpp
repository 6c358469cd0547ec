// One QApplication for the viewer's tests and the command line's, on the offscreen
// platform unless told otherwise.
#include <gtest/gtest.h>
#include <QApplication>

#include "qt/Fonts.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform says so each time a window asks for something only a
// real window system does (size hints, raising); those lines drown real warnings.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("This plugin does not support"))) return;
  if (previousHandler) previousHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  previousHandler = qInstallMessageHandler(QuietOffscreenNotes);
  ::testing::InitGoogleTest(&argc, argv);
  vantrel::PrepareFontFolder();
  QApplication app(argc, argv);
  vantrel::SubstituteMissingArial();
  return RUN_ALL_TESTS();
}
