// The editing commands on a 100,000-element selection: select all, move, scale, delete,
// each as the one edit record the command makes, and the undo that takes it back. Each
// iteration does and undoes, so the document is the same at the start of every one.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "document/pattern.h"
#include "document/testing/fixture_access.h"
#include "model/element.h"
#include "model/notifier.h"

namespace {

using kerf::document::CCutDoc;
using kerf::model::CElement;

constexpr int ElementCount = 100'000;

std::unique_ptr<CCutDoc> MakeDesign(kerf::Notifier& notifier) {
  auto doc = std::make_unique<CCutDoc>(notifier);
  for (int i = 0; i < ElementCount; ++i) {
    std::unique_ptr<CElement> line =
        kerf::document::FixturePattern(*doc).CreateElement(kerf::model::TypePoly, -1);
    const float x = static_cast<float>(i % 400) * 0.05f;
    const float y = static_cast<float>(i / 400) * 0.1f;
    line->points = {{x, y}, {x + 0.04f, y}, {x + 0.04f, y + 0.08f}, {x, y + 0.08f}};
    kerf::document::FixturePattern(*doc).AddElement(std::move(line));
  }
  return doc;
}

void SelectAll(CCutDoc& doc) {
  std::vector<int> ids;
  for (const auto& element : doc.Pattern().Elements()) ids.push_back(element->id);
  doc.Selection().Add(ids);
}

// Copies of the selection changed by `change`, as the select tool and Scale hand them.
template <class Change>
std::vector<std::unique_ptr<CElement>> ChangedCopies(const CCutDoc& doc, Change change) {
  std::vector<std::unique_ptr<CElement>> copies;
  copies.reserve(ElementCount);
  for (const auto& element : doc.Pattern().Elements()) {
    if (!element->selected) continue;
    std::unique_ptr<CElement> copy = element->CreateEmpty();
    copy->CopyFrom(*element);
    change(*copy);
    copies.push_back(std::move(copy));
  }
  return copies;
}

void BM_SelectAll(benchmark::State& state) {
  kerf::SilentNotifier notifier;
  auto doc = MakeDesign(notifier);
  for (auto _ : state) {
    SelectAll(*doc);
    benchmark::DoNotOptimize(doc->Pattern().GetAt(0)->selected);
    doc->Selection().Clear();
  }
}
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);

template <class Change>
void ModifyAndUndo(benchmark::State& state, const char* name, Change change) {
  kerf::SilentNotifier notifier;
  auto doc = MakeDesign(notifier);
  for (auto _ : state) {
    // The records leave their elements unselected, as the commands clear the selection.
    SelectAll(*doc);
    const auto copies = ChangedCopies(*doc, change);
    std::vector<const CElement*> states;
    states.reserve(copies.size());
    for (const auto& copy : copies) states.push_back(copy.get());
    doc->EditHistory().Add(std::make_unique<kerf::document::CModifyAction>(*doc, name, states));
    doc->Undo();
  }
  state.counters["steps"] = doc->EditHistory().Count();
}

void BM_MoveAndUndo(benchmark::State& state) {
  ModifyAndUndo(state, "Modify", [](CElement& e) { e.Move({0, 0}, {1.5f, 2.5f}); });
}
BENCHMARK(BM_MoveAndUndo)->Unit(benchmark::kMillisecond);

void BM_ScaleAndUndo(benchmark::State& state) {
  ModifyAndUndo(state, "Scale", [](CElement& e) { e.Scale(2.0f); });
}
BENCHMARK(BM_ScaleAndUndo)->Unit(benchmark::kMillisecond);

void BM_DeleteAndUndo(benchmark::State& state) {
  kerf::SilentNotifier notifier;
  auto doc = MakeDesign(notifier);
  for (auto _ : state) {
    SelectAll(*doc);
    doc->EditHistory().Add(std::make_unique<kerf::document::CDeleteAction>(*doc));
    doc->Undo();
  }
  state.counters["elements"] = doc->Pattern().Count();
}
BENCHMARK(BM_DeleteAndUndo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
