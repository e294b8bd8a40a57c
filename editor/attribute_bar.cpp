// The attribute bar; see attribute_bar.h.
#include "editor/attribute_bar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "editor/cut_view.h"
#include "editor/modify_elements.h"
#include "editor/property_list.h"
#include "editor/tools/select_tool.h"
#include "editor/value_lists.h"
#include "language/language.h"
#include "model/element.h"
#include "settings/settings_store.h"

namespace kerf::editor {

// Shows line type, width, colour and layer in four lists, with a property list below, and writes
// the user's choices back. Refresh fills them from the single selected element, or from the
// default attributes when there is none. A choice in a list goes through Apply, which picks its
// target by the selection count, and an edited row goes through RowEdited. SetView ties the bar to
// a view by a selection listener and a document observer, both of which lead back to Refresh.
CAttributeBar::CAttributeBar(document::CAttribute& attribute, settings::SettingsStore& store,
                             Notifier& notifier, QWidget* parent)
    : QWidget(parent), attribute_(attribute), store_(store), notifier_(notifier) {
  auto text = [&](int key) {
    return QString::fromStdString(language::LookUpText(attribute_, "LineDlg", key));
  };
  auto* common = new QGroupBox(text(1033), this);
  AddRows(*new QFormLayout(common), attribute_, common);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(common);
  layout->addWidget(new QLabel(
      QString::fromStdString(language::LookUpText(attribute_, "Messagebox", 1002)), this));
  properties = new CPropertyList(attribute_, this);
  properties->rowEdited = [this](int row) { RowEdited(row); };
  layout->addWidget(properties, 1);

  // `activated` comes only from the user, never from Refresh setting a list.
  connect(typeList, &QComboBox::activated, this, [this] {
    // Apply takes plain function pointers, so these lambdas capture nothing and receive the bar as
    // a parameter.
    Apply([](model::CElement& e, const CAttributeBar& bar) { e.lineType = bar.typeList->Value(); },
          [](document::CAttribute& a, const CAttributeBar& bar) {
            a.lineType = bar.typeList->Value();
          });
  });
  connect(widthList, &QComboBox::activated, this, [this] {
    Apply([](model::CElement& e, const CAttributeBar& bar) { e.width = bar.widthList->Value(); },
          [](document::CAttribute& a, const CAttributeBar& bar) {
            a.width = bar.widthList->Value();
          });
  });
  connect(colorList, &QComboBox::activated, this, [this] {
    Apply([](model::CElement& e, const CAttributeBar& bar) { e.color = bar.colorList->Value(); },
          [](document::CAttribute& a, const CAttributeBar& bar) {
            a.color = bar.colorList->Value();
          });
  });
  connect(layerList, &QComboBox::activated, this, [this] {
    Apply(
        [](model::CElement& e, const CAttributeBar& bar) {
          e.layer = static_cast<std::int16_t>(bar.layerList->Value());
        },
        [](document::CAttribute& a, const CAttributeBar& bar) {
          a.layer = bar.layerList->Value();
        });
  });
  Refresh();
}

// Detaches the listener and the observer, which both refer to this bar. The Refresh at the end of
// SetView still finds its child widgets, since QWidget's destructor deletes them later.
CAttributeBar::~CAttributeBar() {
  SetView(nullptr);
}

// The old view is dereferenced to detach from it, so it must still exist when another view or null
// is set. Setting the same view again returns early, which keeps the bar from being registered
// twice.
void CAttributeBar::SetView(CCutView* view) {
  if (view_ == view) return;
  if (view_) {
    view_->Selector().SetSelectionListener({});
    view_->Document().RemoveObserver(*this);
  }
  view_ = view;
  if (view_) {
    view_->Selector().SetSelectionListener([this] { Refresh(); });
    view_->Document().AddObserver(*this);
  }
  Refresh();
}

// Without a view the defaults are shown, and the property list is then filled from null.
void CAttributeBar::Refresh() {
  const model::CElement* one = view_ ? view_->Document().Selection().Single() : nullptr;
  if (one)
    Show(one->lineType, one->width, one->color, one->layer);
  else
    Show(attribute_.lineType, attribute_.width, attribute_.color, attribute_.layer);
  properties->Fill(one);
}

// Queued, so the selection is read from the event loop and not in the middle of the document's
// notification. With the bar as context object, Qt drops the call if the bar is destroyed first.
void CAttributeBar::OnAreaChanged(const model::FRect&, int) {
  QMetaObject::invokeMethod(
      this, [this] { Refresh(); }, Qt::QueuedConnection);
}

void CAttributeBar::RowEdited(int row) {
  const model::CElement* const element = view_ ? view_->Document().Selection().Single() : nullptr;
  if (!element) return;
  // Copied before the calls below, so the edit uses the rows as they stood even if one of those
  // calls leads to the list being filled again.
  const std::vector<PropertyRow> rows = properties->Rows();
  view_->Selector().CloseRubberBand();
  // The lists show the element's own values here (a choice in them is recorded at once),
  // so only the rows change; a width no list item holds is kept rather than rounded.
  ModifyElements(view_->Document(), {&element, 1},
                 [&](model::CElement& copy) { ApplyPropertyRows(copy, rows, row); });
  // Deferred: the edit that reported this row is still closing its cell.
  QMetaObject::invokeMethod(
      this, [this] { Refresh(); }, Qt::QueuedConnection);
}

// The first function changes an element, the second the defaults; at most one of them runs. For
// example, a new colour with nothing selected changes attribute_, with one element selected
// changes that element, and with three selected changes nothing.
void CAttributeBar::Apply(void (*toElement)(model::CElement&, const CAttributeBar&),
                          void (*toDefaults)(document::CAttribute&, const CAttributeBar&)) {
  if (!view_) return;
  CSelectTool& selector = view_->Selector();
  switch (view_->Document().Selection().Count()) {
    case 0:
      toDefaults(attribute_, *this);
      // Stored at once, so each choice of a default is handed to the settings without waiting for
      // a later save.
      settings::StoreAttribute(store_, attribute_, notifier_);
      return;
    case 1: {
      const model::CElement* const element = view_->Document().Selection().Single();
      // The rubber band is closed before the element is modified.
      selector.CloseRubberBand();
      ModifyElements(view_->Document(), {&element, 1},
                     [&](model::CElement& copy) { toElement(copy, *this); });
      // The view refreshes its overlay after its own events, but this change came from a list, so
      // it has to be asked for here.
      view_->RefreshOverlay();
      return;
    }
    default:
      // Several elements change together only through the Attribute command; the lists
      // go back to what they showed.
      Refresh();
      return;
  }
}

}  // namespace kerf::editor
