// CLayerTabs: the two tabs at the bottom-left of a design window that switch the drawing
// of layer 1 (with the pictures) and of layer 2. A click shows one layer alone; a
// Control-click toggles just that one.
#pragma once

#include <array>
#include <functional>

#include <QString>
#include <QWidget>

namespace kerf::editor {

class CLayerTabs : public QWidget {
 public:
  struct Tab {
    QString text;
    bool visible = true;
    bool marker = false;
    QColor textColor{0x60, 0x60, 0x60};
  };

  explicit CLayerTabs(QWidget* parent = nullptr);

  void SetTabHeight(int height);
  int TabHeight() const { return height_; }
  int TabWidth() const;
  // height + height / 2 + 2 x tab width.
  int TotalWidth() const;
  void SetAllVisible(bool visible);
  bool IsVisible(int tab) const { return tabs_[static_cast<std::size_t>(tab)].visible; }
  void SetTexts(const QString& tab0, const QString& tab1);
  // Index of the tab under x, or -1.
  int TabAt(int x) const;
  // The click rule: alone, or toggled with Control.
  void Click(int tab, bool control);

  // Called after a click changed the tabs (the frame repaints the view).
  std::function<void()> onChanged;
  // Fetches fresh texts before each paint (the language may have changed).
  std::function<std::pair<QString, QString>()> textSource;
  // Called when new texts change the total width (the frame lays its bars out again).
  std::function<void()> onWidthChanged;
  // Takes the texts of textSource now.
  void RefreshTexts();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int height_ = 17;
  std::array<Tab, 2> tabs_;
};

}  // namespace kerf::editor
