// The attribute bar: line type, width, colour and layer of the one selected element, or of
// the current line setting when nothing is selected. A choice changes the element through
// one "Modify" step, or the current line setting, saved at once.
#pragma once

#include <QPointer>
#include <QWidget>

#include "document/document_observer.h"
#include "editor/cut_view.h"
#include "editor/value_lists.h"

namespace kerf {
class Notifier;
}
namespace kerf::settings {
class SettingsStore;
}
namespace kerf::document {
class CAttribute;
}
namespace kerf::model {
class CElement;
}

namespace kerf::editor {

class CPropertyList;

class CAttributeBar : public QWidget, public LineSettingLists, private document::DocumentObserver {
 public:
  CAttributeBar(document::CAttribute& attribute, settings::SettingsStore& store, Notifier& notifier,
                QWidget* parent = nullptr);
  ~CAttributeBar() override;

  // The view whose selection the bar follows (null: no document window). The bar becomes
  // that view's selection listener; the previous view's listener is removed.
  void SetView(CCutView* view);
  CCutView* View() const { return view_; }
  // Shows the one selected element's values, or the current line setting.
  void Refresh();

  CPropertyList* properties = nullptr;

 private:
  // Undo, redo and other edits change the shown element in place: show it again once
  // the record has run.
  void OnAreaChanged(const model::FRect&, int) override;
  void OnElementsRemoved() override {}
  // An edited property row rebuilds the one selected element.
  void RowEdited(int row);
  // One list's value went to the element or to the current line setting.
  void Apply(void (*toElement)(model::CElement&, const CAttributeBar&),
             void (*toDefaults)(document::CAttribute&, const CAttributeBar&));

  document::CAttribute& attribute_;
  settings::SettingsStore& store_;
  Notifier& notifier_;
  QPointer<CCutView> view_;  // a closed document window leaves null behind
};

}  // namespace kerf::editor
