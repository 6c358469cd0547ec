#include "list/ValuesListWindow.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/ops/DocumentOps.h"

namespace vantrel::list {
namespace {

// Entries 12, 15 and 0 of the standard 16-colour palette, and the panel's dark grey.
const char* const kLightRed = "#ff0000";
const char* const kPanelGrey = "#808080";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The widest captions the dB columns show: the dB text of a .PAT's vertical 1E-09
// and of the window's own 1E-24 for an exact zero.
const char* const kWidestDbCaptions[] = {"-480.000", "-180.000"};

// The list's font: the application's face at the largest size, from 8.25 points
// down, at which the widest dB captions fit a cell `cellWidth` pixels wide on
// `device` (the window, at its screen's DPI), with a pixel to spare at each side.
QFont ListFont(QFont font, int cellWidth, const QPaintDevice* device) {
  for (double pt = 8.25; pt >= 4; pt -= 0.25) {
    font.setPointSizeF(pt);
    const QFontMetricsF metrics(font, device);
    bool fits = true;
    for (const char* caption : kWidestDbCaptions)
      fits = fits && metrics.horizontalAdvance(QLatin1String(caption)) <= cellWidth - 2;
    if (fits) break;
  }
  return font;
}

// Keeps `wanted` while the caption fits its label; a wider caption is aligned left,
// so it is cut on the right and always readable from its first character.
void AlignReadably(QLabel* label, Qt::Alignment wanted) {
  const qreal room = label->contentsRect().width();
  const bool fits = QFontMetricsF(label->font(), label).horizontalAdvance(label->text()) <= room;
  label->setAlignment((fits ? wanted : Qt::AlignLeft) | Qt::AlignVCenter);
}

}  // namespace

QRect ValuesListWindow::Px(double left, double top, double width, double height) const {
  auto px = [this](double t) { return static_cast<int>(std::lround(t / tpp_)); };
  return QRect(px(left), px(top), px(left + width) - px(left), px(top + height) - px(top));
}

ValuesListWindow::ValuesListWindow(double twipsPerPixel, QWidget* parent, Controls controls)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      tpp_(twipsPerPixel > 0 ? twipsPerPixel : 15.0) {
  setObjectName(QStringLiteral("scroller"));
  setWindowTitle(QStringLiteral(" Pattern Values"));
  setAttribute(Qt::WA_QuitOnClose, false);
  // The client area holds the panel and the Close button below it.
  QRect client = Px(0, 0, 3960, 3135);
  setFixedSize(client.size());
  move(Px(3960, 435, 0, 0).topLeft());
  setMouseTracking(true);
  if (controls == Controls::AtOnce) MakeControls();
}

void ValuesListWindow::setVisible(bool visible) {
  if (visible) MakeControls();
  QWidget::setVisible(visible);
}

void ValuesListWindow::MakeControls() {
  if (VScroll1) return;
  // Every label of the window is 700 twips wide; the font is chosen for the
  // narrowest of them at this screen's pixels.
  int cellWidth = Px(0, 0, 700, 0).width();
  for (double left : {60.0, 780.0, 1500.0, 2220.0, 2940.0})
    cellWidth = std::min(cellWidth, Px(left, 0, 700, 0).width());
  const QFont listFont = ListFont(font(), cellWidth, this);
  setFont(listFont);

  Panel3D1 = new QWidget(this);
  Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
  Panel3D1->setGeometry(Px(0, 0, 3960, 2910));
  Panel3D1->setAutoFillBackground(true);
  Panel3D1->setStyleSheet(QStringLiteral("background-color: %1;").arg(kPanelGrey));

  VScroll1 = new QScrollBar(Qt::Vertical, this);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  VScroll1->setGeometry(Px(3660, 60, 225, 2800));
  VScroll1->setRange(0, 350);
  VScroll1->setSingleStep(1);
  VScroll1->setPageStep(10);
  connect(VScroll1, &QScrollBar::valueChanged, this, &ValuesListWindow::OnScroll);

  auto heading = [this](const char* name, const char* text, double left, const QString& style,
                        Qt::Alignment align) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(Px(left, 60, 700, 240));
    l->setAlignment(align | Qt::AlignVCenter);
    l->setStyleSheet(style);
    return l;
  };
  const QString plain = QStringLiteral("background-color: #ffffff; color: #000000;");
  const QString redBack = QStringLiteral("background-color: %1; color: #000000;").arg(kLightRed);
  const QString blackBack = QStringLiteral("background-color: #000000; color: #ffffff;");
  Label1 = heading("Label1", "Azimuth", 60, plain, Qt::AlignHCenter);
  Label2 = heading("Label2", "  H Pat", 780, redBack, Qt::AlignLeft);
  Label5 = heading("Label5", "dB", 1500, redBack, Qt::AlignHCenter);
  Label3 = heading("Label3", "  V Pat", 2220, blackBack, Qt::AlignLeft);
  Label4 = heading("Label4", "    dB ", 2940, blackBack, Qt::AlignLeft);
  Label1->installEventFilter(this);

  auto column = [this](std::array<QLabel*, 10>& labels, const char* name, double left) {
    for (int i = 0; i < 10; ++i) {
      auto* l = new QLabel(this);
      l->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
      l->setGeometry(Px(left, 320 + 255 * i, 700, 235));
      l->setAutoFillBackground(true);
      l->setMouseTracking(true);
      l->installEventFilter(this);
      labels[static_cast<std::size_t>(i)] = l;
    }
  };
  column(az, "az", 60);
  column(h, "h", 780);
  column(dbh, "dbh", 1500);
  column(v, "v", 2220);
  column(e, "e", 2940);

  Command1 = new QPushButton(QStringLiteral("Close"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(Px(5, 2880, 3900, 255));
  connect(Command1, &QPushButton::clicked, this, &ValuesListWindow::CloseToOwner);
  // Esc closes the window as Close does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &ValuesListWindow::CloseToOwner);

  // Each part holds the font itself: a label restyled by its style sheet (every
  // scroll sets one) would otherwise fall back to the application's font.
  for (QWidget* child : findChildren<QWidget*>()) child->setFont(listFont);

  Panel3D1->setMouseTracking(true);
  Panel3D1->installEventFilter(this);
  // The wheel moves the table wherever the pointer is over the window.
  VScroll1->installEventFilter(this);
  for (QObject* child : children())
    if (auto* w = qobject_cast<QWidget*>(child)) w->installEventFilter(this);
  ShowState();
}

void ValuesListWindow::ShowState() {
  setWindowTitle(Q(state_.Caption));
  if (!VScroll1) return;  // the controls show the state when they are made
  if (VScroll1->value() != state_.ScrollValue) {
    const QSignalBlocker block(VScroll1);
    VScroll1->setValue(state_.ScrollValue);
  }
  ShowRows();
}

void ValuesListWindow::ShowRows() {
  // Whatever tip is on screen goes, as the values may change under it.
  if (QToolTip::isVisible()) QToolTip::hideText();
  if (!VScroll1) return;
  const QString white = QStringLiteral("color: #ffffff; background-color: %1;");
  const QString onRed = white.arg(kLightRed);
  const QString onBlack = white.arg(QStringLiteral("#000000"));
  const Qt::Alignment dbAlign = state_.ValuesCentred ? Qt::AlignHCenter : Qt::AlignRight;
  for (std::size_t i = 0; i < 10; ++i) {
    const ValuesListRow& row = state_.Rows[i];
    az[i]->setText(Q(row.az));
    AlignReadably(az[i], Qt::AlignHCenter);
    h[i]->setText(Q(row.h));
    h[i]->setStyleSheet(onRed);
    AlignReadably(h[i], Qt::AlignHCenter);
    dbh[i]->setText(Q(row.dbh));
    dbh[i]->setStyleSheet(onRed);
    AlignReadably(dbh[i], dbAlign);
    v[i]->setText(Q(row.v));
    v[i]->setStyleSheet(onBlack);
    AlignReadably(v[i], Qt::AlignHCenter);
    e[i]->setText(Q(row.e));
    e[i]->setStyleSheet(onBlack);
    AlignReadably(e[i], dbAlign);
    // A tip follows its label's new value (after End, Home or a page step under a
    // still pointer); one still on screen would name the value that went away.
    for (QLabel* value : {h[i], v[i]})
      if (!value->toolTip().isEmpty()) value->setToolTip(Q(PowerFactorTip(value->text().toStdString())));
  }
}

void ValuesListWindow::CloseToOwner() {
  hide();
  // The window that opened the list takes the keyboard back: its menu bar and
  // shortcuts answer at once.
  if (QWidget* owner = parentWidget()) owner->activateWindow();
}

void ValuesListWindow::SetScrollValue(int value) {
  if (VScroll1) {
    VScroll1->setValue(value);
    return;
  }
  // Without its bar the window scrolls as a move of the bar would: the state holds
  // where the bar stands.
  value = std::clamp(value, 0, 350);
  if (value != state_.ScrollValue) OnScroll(value);
}

void ValuesListWindow::OnScroll(int value) {
  state_.ScrollTo(value);
  ShowRows();
}

void ValuesListWindow::RunListCommand(PatternDocument& doc) { RunListCommand(doc, PatternCaption(doc)); }

void ValuesListWindow::RunListCommand(PatternDocument& doc, const std::string& caption) {
  MakeControls();
  SetScrollValue(0);
  RefreshDbAndLists(doc, state_, NonPositiveDb::Clear);
  state_.Caption = caption;
  ShowState();
  unsetCursor();
  show();
  raise();
  // Shown, the window takes the keyboard: its bar and the wheel move the table,
  // and Esc closes it again.
  activateWindow();
}

void ValuesListWindow::RebuildCopy() { state_.RebuildCopy(); }

void ValuesListWindow::Wheel(bool forward) {
  if (!VScroll1) return;
  wheelPosition_ += forward ? 1 : -VScroll1->singleStep();
  wheelPosition_ = std::clamp(wheelPosition_, VScroll1->minimum() / 10, VScroll1->maximum() / 10);
  VScroll1->setValue(10 * wheelPosition_);
}

bool ValuesListWindow::event(QEvent* ev) {
  switch (ev->type()) {
    case QEvent::WindowActivate:
      RebuildCopy();
      if (isVisible()) VScroll1->setFocus();
      break;
    case QEvent::FocusIn: RebuildCopy(); break;
    case QEvent::MouseMove: activateWindow(); break;
    case QEvent::Wheel: Wheel(static_cast<QWheelEvent*>(ev)->angleDelta().y() > 0); return true;
    default: break;
  }
  return QWidget::event(ev);
}

bool ValuesListWindow::eventFilter(QObject* watched, QEvent* ev) {
  if (ev->type() == QEvent::Wheel) {
    Wheel(static_cast<QWheelEvent*>(ev)->angleDelta().y() > 0);
    return true;
  }
  if (watched == Label1 && ev->type() == QEvent::MouseButtonPress) {
    RebuildCopy();
    return false;
  }
  if (ev->type() == QEvent::MouseMove || ev->type() == QEvent::Enter) {
    // Value labels show their power factor; the panel (the window's background)
    // and the azimuth and dB labels give the window the focus.
    bool valueLabel = false, focusing = watched == Panel3D1;
    for (std::size_t i = 0; i < 10; ++i) {
      valueLabel |= watched == h[i] || watched == v[i];
      focusing |= watched == az[i] || watched == e[i] || watched == dbh[i];
    }
    if (valueLabel) {
      auto* label = static_cast<QLabel*>(watched);
      label->setToolTip(Q(PowerFactorTip(label->text().toStdString())));
    } else if (focusing) {
      activateWindow();
    }
  }
  return QWidget::eventFilter(watched, ev);
}

}  // namespace vantrel::list
