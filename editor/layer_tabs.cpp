// The layer tabs; see layer_tabs.h.
#include "editor/layer_tabs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace kerf::editor {

// Draws two slanted tabs side by side and turns clicks on them into the visible flags of two
// layers. TabWidth sets the geometry that TotalWidth, TabAt and paintEvent share, so a change to
// the spacing has to be made in all of them. A click goes through TabAt to Click, which sets the
// flags and then calls onChanged. Painting first fetches the texts, which may change the width and
// call onWidthChanged.
CLayerTabs::CLayerTabs(QWidget* parent) : QWidget(parent) {
  tabs_[0].text = QStringLiteral("Image");
  tabs_[1].text = QStringLiteral("Vector");
}

void CLayerTabs::SetTabHeight(int height) {
  height_ = height;
  update();
}

int CLayerTabs::TabWidth() const {
  // Measured in the bold face of the selected look, so that no text is ever cut.
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  int widest = 0;
  bool marker = false;
  for (const Tab& tab : tabs_) {
    widest = std::max(widest, metrics.horizontalAdvance(tab.text));
    marker = marker || tab.marker;
  }
  // Both tabs take the width of the wider text: at 40 pixels it gives 50, or 55 as soon as either
  // tab has a marker.
  return widest + (marker ? 5 : 0) + 10;
}

int CLayerTabs::TotalWidth() const {
  // With height 17 and tab width 50 this is 17 + 8 + 100 = 125; the second tab ends at 119.
  return height_ + height_ / 2 + 2 * TabWidth();
}

void CLayerTabs::SetAllVisible(bool visible) {
  for (Tab& tab : tabs_) tab.visible = visible;
  update();
}

void CLayerTabs::SetTexts(const QString& tab0, const QString& tab1) {
  // An empty text keeps the old one. There is no update() here because paintEvent gets here
  // through RefreshTexts, and each paint would then ask for another.
  if (!tab0.isEmpty()) tabs_[0].text = tab0;
  if (!tab1.isEmpty()) tabs_[1].text = tab1;
}

int CLayerTabs::TabAt(int x) const {
  int x0 = height_ / 4;
  // The same step as in paintEvent. With height 17 and tab width 50, x0 is 4 and span 57, so tab 0
  // answers for 5 to 60 and tab 1 for 62 to 117. The slanted sides are not considered.
  const int span = height_ / 2 + TabWidth() - 1;
  for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
    if (x > x0 && x < x0 + span) return i;
    x0 += span;
  }
  return -1;
}

void CLayerTabs::Click(int tab, bool control) {
  // TabAt gives -1 beside the tabs, and such a click changes nothing.
  if (tab < 0 || tab >= static_cast<int>(tabs_.size())) return;
  if (control) {
    tabs_[static_cast<std::size_t>(tab)].visible = !tabs_[static_cast<std::size_t>(tab)].visible;
  } else {
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i)
      tabs_[static_cast<std::size_t>(i)].visible = i == tab;
  }
  update();
  if (onChanged) onChanged();
}

void CLayerTabs::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Click(TabAt(static_cast<int>(event->position().x())),
        event->modifiers().testFlag(Qt::ControlModifier));
}

void CLayerTabs::RefreshTexts() {
  if (!textSource) return;
  const int before = TotalWidth();
  const auto [a, b] = textSource();
  SetTexts(a, b);
  if (TotalWidth() != before && onWidthChanged) onWidthChanged();
}

void CLayerTabs::paintEvent(QPaintEvent*) {
  // Must come before TabWidth is read below, or the tabs would be drawn with the width of the old
  // texts.
  RefreshTexts();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), palette().window());
  const int h = height_;
  const int w = TabWidth();
  auto shape = [&](int i) {
    const int x0 = h / 4 + i * (h / 2 + w - 1);
    QPolygon p;
    p << QPoint(x0, 0) << QPoint(x0 + h / 4, h - 1) << QPoint(x0 + h / 4 + w, h - 1)
      << QPoint(x0 + h / 2 + w, 0);
    return p;
  };
  auto drawTab = [&](int i, bool selected) {
    const Tab& tab = tabs_[static_cast<std::size_t>(i)];
    const QPolygon p = shape(i);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    painter.setBrush(selected ? palette().base() : palette().button());
    painter.drawPolygon(p);
    QFont f = font();
    f.setBold(selected);
    painter.setFont(f);
    painter.setPen(selected ? palette().text().color() : tab.textColor);
    painter.drawText(p.boundingRect(), Qt::AlignCenter, tab.text);
  };
  for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) drawTab(i, false);
  // The visible tabs are drawn in a second pass, so that their outlines lie on top where
  // neighbours meet.
  for (int i = 0; i < static_cast<int>(tabs_.size()); ++i)
    if (tabs_[static_cast<std::size_t>(i)].visible) drawTab(i, true);
}

}  // namespace kerf::editor
