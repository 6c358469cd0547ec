// The command-line tests of the build without the gui module, free of the GUI
// libraries: the thread-sanitizer build runs the batch commands through these.
#include <gtest/gtest.h>
#include <QCoreApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
