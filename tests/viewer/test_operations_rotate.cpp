// Rotation from the menu, the popup menu and the toolbar: the input box and its
// re-asking, the document, the list window's rows and the comments box.
#include <QLabel>
#include <vector>

#include "OperationsFixture.h"
#include "ValuesListParts.h"

namespace vantrel::testing {
namespace {

// Leg mount with orientation 45, leg at 0 and the bracket at 120.
FigBuilder LegMount() {
  FigBuilder fig;
  fig.trailer = "y,y,2,l,120,0,45,45\r\n";
  return fig;
}

using RotateTest = OperationsTest;

TEST_F(RotateTest, AnswersAndTheirRotation) {
  struct Case {
    std::vector<const char*> answers;  // none: the box is cancelled
    int r;                             // the rotation carried out
    std::size_t asks;
    const char* entry;
  };
  const Case cases[] = {
      {{"90"}, 90, 1, "Rotate"},  {{"-90"}, 270, 1, "rtt"},      {{"359"}, 359, 1, "Command5"},
      {{"-359"}, 1, 1, "Rotate"}, {{"360", "90"}, 90, 2, "rtt"}, {{"-360", "x"}, 0, 2, "Command5"},
      {{}, 0, 1, "Rotate"},       {{"  1 5"}, 15, 1, "rtt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " " + (c.answers.empty() ? "cancel" : c.answers[0]));
    LoadFig(LegMount());
    const auto before = State().Document().HorizontalField;
    const auto beforeV = State().Document().VerticalField;
    p.dialogs.inputRequests.clear();
    for (const char* a : c.answers) p.dialogs.inputAnswers.push_back(QString::fromLatin1(a));

    if (std::string(c.entry) == "Command5")
      Part<QToolButton>("Command5")->click();
    else
      Trigger(c.entry);

    ASSERT_EQ(p.dialogs.inputRequests.size(), c.asks);
    for (const auto& ask : p.dialogs.inputRequests) {
      EXPECT_EQ(ask.prompt, "Enter a value from -359 to 359.");
      EXPECT_EQ(ask.title, "Pattern Rotation");
      EXPECT_EQ(ask.proposed, "1");
    }
    EXPECT_TRUE(p.dialogs.inputAnswers.empty());
    for (int a = 0; a < 360; ++a) {
      ASSERT_EQ(State().Document().HorizontalField[(a + c.r) % 360], before[a]) << a;
      ASSERT_EQ(State().Document().VerticalField[(a + c.r) % 360], beforeV[a]) << a;
    }
    EXPECT_EQ(State().Document().Textaz, c.r);
    EXPECT_TRUE(State().Document().Text3);
    EXPECT_EQ(State().Document().HeaderFields[6],
              c.r + 45 > 360 ? " " + std::to_string(c.r + 45 - 360) : std::to_string(c.r + 45));
    // The redraw wrote the closing copies from the new azimuth 0.
    EXPECT_EQ(State().Document().HorizontalField[360], State().Document().HorizontalField[0]);
    const std::string note = "Pattern rotated " + std::to_string(c.r) + "°";
    EXPECT_EQ(Label1()->text().contains(QString::fromStdString(note)), c.r != 0)
        << Label1()->text().toStdString();
  }
}

TEST_F(RotateTest, TheBoxAskedAgainBelongsToTheMainWindowLikeTheFirst) {
  // Each box is centred on the window it belongs to; asked again after an answer
  // out of range, it must not fall back to whatever window happens to be active.
  LoadFig(LegMount());
  std::vector<QWidget*> owners;
  p.dialogs.onInputBox = [&] { owners.push_back(p.dialogs.Owner()); };
  p.dialogs.inputAnswers = {QStringLiteral("400"), QStringLiteral("-360"), QStringLiteral("90")};
  Part<QToolButton>("Command5")->click();
  ASSERT_EQ(owners.size(), 3u);
  for (QWidget* owner : owners) EXPECT_EQ(owner, w.get());
}

TEST_F(RotateTest, NinetyTurnsTheHeaderAnglesAndTheListRows) {
  LoadFig(LegMount());
  w->ListCommand();
  list::ValuesListWindow& lw = State().ListWindow();
  lw.SetScrollValue(120);
  w->setWindowTitle(QStringLiteral("kept"));
  p.dialogs.inputAnswers = {QStringLiteral("90")};
  Part<QToolButton>("Command5")->click();

  const auto& hf = State().Document().HeaderFields;
  EXPECT_EQ(hf[6], "135");
  EXPECT_EQ(hf[19], "90");
  EXPECT_EQ(hf[20], "135");
  EXPECT_EQ(hf[21], " 45");  // the face orientation is not turned
  EXPECT_EQ(State().Document().antitext, 210.0);
  EXPECT_EQ(State().Document().HorizontalField[90], 0.5);  // azimuth 0 moved to 90
  EXPECT_EQ(State().Document().HorizontalField[0], 0.77);  // and 270 to 0

  // The list window: back at the top, rows 0..9 with unrounded values.
  EXPECT_EQ(ListBar(lw)->value(), 0);
  EXPECT_EQ(ListCell(lw, "az", 0)->text(), " 0°");
  EXPECT_EQ(ListCell(lw, "h", 0)->text(), "0.77");
  EXPECT_EQ(ListCell(lw, "h", 1)->text(), "0.771");
  EXPECT_EQ(ListCell(lw, "v", 0)->text(), "0.385");
  EXPECT_EQ(ListCell(lw, "dbh", 0)->text(), "-2.270");
  EXPECT_EQ(State().List().List2.size(), 360u);
  EXPECT_EQ(State().List().List2[0], 0.77);
  // Captions are not touched by a rotation.
  EXPECT_EQ(lw.windowTitle(), "CALL#77");
  EXPECT_EQ(w->windowTitle(), "kept");

  // Scrolling then shows the copy rebuilt from the new lists.
  lw.RebuildCopy();
  lw.SetScrollValue(90);
  EXPECT_EQ(ListCell(lw, "h", 0)->text(), "0.500");
}

TEST_F(RotateTest, TwoHalfTurnsRestoreTheValuesNotTheTotal) {
  LoadFig(LegMount());
  const auto before = State().Document().HorizontalField;
  p.dialogs.inputAnswers = {QStringLiteral("180"), QStringLiteral("180")};
  Trigger("Rotate");
  Trigger("Rotate");
  for (int a = 0; a < 360; ++a) ASSERT_EQ(State().Document().HorizontalField[a], before[a]) << a;
  EXPECT_EQ(State().Document().Textaz, 360.0);
}

TEST_F(RotateTest, IndexPlateSentenceAfterARotation) {
  FigBuilder fig = LegMount();
  fig.comments = "Plate fitted\\";
  LoadFig(fig);
  EXPECT_FALSE(Label1()->text().contains("rotatable index plate"));
  p.dialogs.inputAnswers = {QStringLiteral("0")};
  Trigger("rtt");
  EXPECT_TRUE(Label1()->text().contains("This tower has a rotatable index plate."))
      << Label1()->text().toStdString();
}

TEST_F(RotateTest, WorksBeforeAnyLoad) {
  p.dialogs.inputAnswers = {QStringLiteral("30")};
  Part<QToolButton>("Command5")->click();
  Trigger("rtt");  // cancelled: by 0
  EXPECT_EQ(State().Document().Textaz, 30.0);
  EXPECT_TRUE(State().Document().Text3);
  EXPECT_EQ(State().Document().HeaderFields[6], "30");
  EXPECT_EQ(State().Document().HorizontalField[0], 0.0);
  EXPECT_EQ(ListCell(State().ListWindow(), "h", 0)->text(), "0");
  EXPECT_EQ(ListCell(State().ListWindow(), "dbh", 0)->text(), "");
  EXPECT_TRUE(w->isVisible());
}

}  // namespace
}  // namespace vantrel::testing
