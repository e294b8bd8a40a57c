// The value lists; see value_lists.h.
#include "editor/value_lists.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <cmath>

#include "document/attribute.h"
#include "editor/qt_draw_context.h"
#include "language/language.h"

namespace kerf::editor {

namespace {

// Fills four combo boxes from fixed lists and turns a stored colour, line type, width or layer
// into an item index and back. A width or line type that matches no item falls to item 0, while a
// colour that matches none is written into the last colour item, so it reads back unchanged.
// LineSettingLists groups one of each; AddRows has to run before Show, which uses the pointers it
// sets.
struct NamedColor {
  const char* text;
  std::uint32_t value;
};
// Table order is item order, so "Customize" has to stay at CustomIndex, 15. Red sits in the low
// byte.
constexpr std::array<NamedColor, 16> Colors{{{"Black", 0x000000},
                                             {"Red", 0x0000FF},
                                             {"Green", 0x00FF00},
                                             {"Blue", 0xFF0000},
                                             {"Yellow", 0x00FFFF},
                                             {"Magenta", 0xFF00FF},
                                             {"Cyan", 0xFFFF00},
                                             {"Deep red", 0x000080},
                                             {"Deep green", 0x008000},
                                             {"Deep blue", 0x800000},
                                             {"Light brown", 0x008080},
                                             {"Deep purple", 0x800080},
                                             {"Deep water", 0x808000},
                                             {"Light gray", 0xC0C0C0},
                                             {"Gray", 0x808080},
                                             {"Customize", 0xFFFFFF}}};

// An item's index is also its index here, so Value needs no parsing of the label.
constexpr std::array<float, 22> Widths{0.25f, 0.5f, 0.75f, 1,  2,  3,  4,  5,  6,  7,  8,
                                       9,     10,   20,    30, 40, 50, 60, 70, 80, 90, 100};

QIcon Swatch(std::uint32_t color) {
  QPixmap pixmap(16, 12);
  pixmap.fill(ToQColor(color));
  QPainter painter(&pixmap);
  // A one-pixel pen draws one pixel past the given size, so 15 by 11 outlines the whole 16 by 12
  // pixmap.
  painter.drawRect(0, 0, 15, 11);
  return QIcon(pixmap);
}

QIcon LineSample(int style) {
  QPixmap pixmap(32, 12);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  // Qt::NoPen is 0 and Qt::SolidLine is 1, hence the shift: style 0 draws solid, style 4
  // dash-dot-dot.
  painter.setPen(QPen(Qt::black, 1, static_cast<Qt::PenStyle>(style + 1)));
  painter.drawLine(0, 6, 31, 6);
  return QIcon(pixmap);
}

std::optional<std::uint32_t> AskWithColorDialog(QWidget* parent, std::uint32_t initial) {
  const QColor chosen = QColorDialog::getColor(ToQColor(initial), parent);
  // Cancelling the dialog gives an invalid colour.
  if (!chosen.isValid()) return std::nullopt;
  return FromQColor(chosen);
}

}  // namespace

std::uint32_t FromQColor(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) |
         (static_cast<std::uint32_t>(color.green()) << 8) |
         (static_cast<std::uint32_t>(color.blue()) << 16);
}

CColorCombo::CColorCombo(QWidget* parent) : QComboBox(parent), askColor(AskWithColorDialog) {
  for (const NamedColor& c : Colors) addItem(Swatch(c.value), c.text, QVariant::fromValue(c.value));
  // Picking "Customize" asks for its colour, starting from white as a fresh choice would.
  connect(this, &QComboBox::activated, this, [this](int index) {
    // Qt emits activated only for a user's choice, so SetValue selecting this item opens no
    // dialog. Picking it again while it is current does ask again.
    if (index != CustomIndex || !askColor) return;
    if (const auto chosen = askColor(this, 0xFFFFFF)) SetCustomColor(*chosen);
  });
}

std::uint32_t CColorCombo::Value() const {
  const int index = currentIndex() < 0 ? 0 : currentIndex();
  return itemData(index).toUInt();
}

void CColorCombo::SetCustomColor(std::uint32_t color) {
  setItemData(CustomIndex, QVariant::fromValue(color));
  setItemIcon(CustomIndex, Swatch(color));
}

void CColorCombo::SetValue(std::uint32_t color) {
  // Stops short of "Customize", so a colour left there earlier is not matched; it is overwritten
  // only when no fixed item fits. 0x0000FF selects item 1, while white goes to "Customize".
  for (int i = CustomIndex - 1; i >= 0; --i) {
    if (itemData(i).toUInt() == color) {
      setCurrentIndex(i);
      return;
    }
  }
  SetCustomColor(color);
  setCurrentIndex(CustomIndex);
}

CLineTypeCombo::CLineTypeCombo(QWidget* parent) : QComboBox(parent) {
  int style = 0;
  for (const char* text : {"Solid", "Dash", "Dot", "1Dot", "2Dot"})
    addItem(LineSample(style++), text);
  setIconSize(QSize(32, 12));
}

void CLineTypeCombo::SetValue(std::int32_t lineType) {
  // A type outside the list, such as -1 or 5, shows as "Solid" and then reads back as 0.
  setCurrentIndex(lineType >= 0 && lineType < count() ? lineType : 0);
}

CWidthCombo::CWidthCombo(QWidget* parent) : QComboBox(parent) {
  for (float w : Widths) addItem(QString::number(static_cast<double>(w)) + "pt");
}

float CWidthCombo::Value() const {
  return Widths[static_cast<std::size_t>(currentIndex() < 0 ? 0 : currentIndex())];
}

int CWidthCombo::IndexOf(float width) {
  for (std::size_t i = 0; i < Widths.size(); ++i) {
    // The tolerance absorbs float rounding and is far below the gaps between widths, so at most
    // one item matches. 0.3 matches none and gives item 0, which reads back as 0.25.
    if (std::fabs(Widths[i] - width) < 0.001f) return static_cast<int>(i);
  }
  return 0;
}

void CWidthCombo::SetValue(float width) {
  setCurrentIndex(IndexOf(width));
}

CLayerCombo::CLayerCombo(const document::CAttribute& attribute, QWidget* parent)
    : QComboBox(parent) {
  addItem(QString::fromStdString(language::LookUpText(attribute, "String", 1148)));
  addItem(QString::fromStdString(language::LookUpText(attribute, "String", 1149)));
  // Until SetValue runs, Value therefore gives layer 2.
  setCurrentIndex(1);
}

void LineSettingLists::AddRows(QFormLayout& form, const document::CAttribute& attribute,
                               QWidget* parent) {
  auto text = [&](int key) {
    return QString::fromStdString(language::LookUpText(attribute, "LineDlg", key));
  };
  typeList = new CLineTypeCombo(parent);
  widthList = new CWidthCombo(parent);
  colorList = new CColorCombo(parent);
  layerList = new CLayerCombo(attribute, parent);
  form.addRow(text(1001), typeList);
  form.addRow(text(1002), widthList);
  form.addRow(text(1003), colorList);
  form.addRow(text(1004), layerList);
}

void LineSettingLists::Show(std::int32_t lineType, float width, std::uint32_t color,
                            std::int32_t layer) const {
  typeList->SetValue(lineType);
  widthList->SetValue(width);
  colorList->SetValue(color);
  layerList->SetValue(layer);
}

}  // namespace kerf::editor
