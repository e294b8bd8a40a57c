// The four value lists that show and change an element's line type, colour, width and
// layer (attribute bar, line setting and text dialogs). Each maps its fixed items to the
// stored value by its own matching rule, so a value no item holds still shows sensibly.
#pragma once

#include <cstdint>
#include <optional>

#include <QComboBox>

class QFormLayout;

namespace kerf::document {
class CAttribute;
}

namespace kerf::editor {

// Colours 0x00BBGGRR; the last item, "Customize", holds whatever colour no other item has.
class CColorCombo : public QComboBox {
 public:
  static constexpr int CustomIndex = 15;
  explicit CColorCombo(QWidget* parent = nullptr);
  std::uint32_t Value() const;
  // The last item with that colour, else "Customize" takes the colour and is selected.
  void SetValue(std::uint32_t color);
  void SetCustomColor(std::uint32_t color);
  // Asks for "Customize"'s colour when the user picks it (nullopt: cancelled, the colour
  // it held stays); replaceable by tests.
  std::optional<std::uint32_t> (*askColor)(QWidget* parent, std::uint32_t initial) = nullptr;
};

class CLineTypeCombo : public QComboBox {
 public:
  explicit CLineTypeCombo(QWidget* parent = nullptr);
  std::int32_t Value() const { return currentIndex() < 0 ? 0 : currentIndex(); }
  void SetValue(std::int32_t lineType);
};

// Widths in points, 0.25 to 100; a width no item holds shows as the first.
class CWidthCombo : public QComboBox {
 public:
  explicit CWidthCombo(QWidget* parent = nullptr);
  float Value() const;
  void SetValue(float width);
  // The item that shows `width`.
  static int IndexOf(float width);
};

// Layer 1 (pictures) is item 0; every other layer shows, and reads back, as layer 2.
class CLayerCombo : public QComboBox {
 public:
  CLayerCombo(const document::CAttribute& attribute, QWidget* parent = nullptr);
  std::int32_t Value() const { return currentIndex() == 0 ? 1 : 2; }
  void SetValue(std::int32_t layer) { setCurrentIndex(layer == 1 ? 0 : 1); }
};

// The four lists of a line setting as the attribute bar and the line-setting and attribute
// dialogs show them: one row each, under the "LineDlg" captions.
struct LineSettingLists {
  CLineTypeCombo* typeList = nullptr;
  CWidthCombo* widthList = nullptr;
  CColorCombo* colorList = nullptr;
  CLayerCombo* layerList = nullptr;

  // Makes the lists, children of `parent`, and adds their rows to `form`.
  void AddRows(QFormLayout& form, const document::CAttribute& attribute, QWidget* parent);
  void Show(std::int32_t lineType, float width, std::uint32_t color, std::int32_t layer) const;
};

// 0x00BBGGRR from Qt's colour (qt_draw_context.h has the other way).
std::uint32_t FromQColor(const QColor& color);

}  // namespace kerf::editor
