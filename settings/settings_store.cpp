// The settings records read once and handed down; see settings_store.h.
#include "settings/settings_store.h"

#include <utility>

#include "document/attribute_record.h"
#include "document/autosave_record.h"
#include "document/custom_paper_record.h"
#include "document/doc_settings_record.h"
#include "document/image_attr_record.h"
#include "document/multi_paste_record.h"
#include "document/weeding_record.h"
#include "import/import_scale_record.h"
#include "lettering/text_settings_record.h"
#include "model/program_folder.h"
#include "model/record_io.h"
#include "output/cut_options_record.h"
#include "output/plot_settings_record.h"

namespace kerf::settings {

namespace {

// The file's first bytes, as many as the record reads at most; nullopt when there is no
// folder, or the file is missing or cannot be read (the record keeps its defaults then,
// silently, as on a first start).
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::size_t limit) {
  if (path.empty()) return std::nullopt;
  return model::ReadRecordFile(path, limit);
}

// A record whose layout has the usual reading rules (Layout::Read: false when nothing
// usable was read, the reason said) comes out as read, or as its defaults.
template <typename Layout, typename Record>
void LoadRecord(Kept<Record>& kept, const std::string& path, Notifier& notifier) {
  Record read;
  RecordingNotifier heard;
  const auto bytes = ReadFile(path, Layout::ReadLimit);
  kept.stored = bytes && Layout::Read(*bytes, path, read, heard);
  kept.value = kept.stored ? std::move(read) : Record{};
  kept.said = std::move(heard.entries);
  Retell(kept, notifier);
}

// The record's bytes are written in full beside the old file and renamed over it.
template <typename Layout, typename Record>
bool StoreRecord(Kept<Record>& kept, const std::string& path, const Record& value) {
  if (path.empty() || !model::SaveRecordFile(path, Layout::Serialize(value))) return false;
  kept = {value, true, {}};
  return true;
}

}  // namespace

SettingsStore::SettingsStore(std::string configFolder) : folder_(std::move(configFolder)) {}

SettingsStore SettingsStore::ForUser() {
  return SettingsStore(UserPath("/Config"));
}

std::string SettingsStore::PathOf(std::string_view name) const {
  if (folder_.empty()) return {};
  return folder_ + "/" + std::string(name);
}

void SettingsStore::Load(Notifier& notifier) {
  LoadRecord<document::AttributeRecord>(attribute_, PathOf(AttributeFile), notifier);
  LoadRecord<document::DocSettingsRecord>(papers_, PathOf(PapersFile), notifier);
  LoadRecord<document::CustomPaperRecord>(customPaper_, PathOf(CustomPaperFile), notifier);
  LoadRecord<document::AutosaveRecord>(autosave_, PathOf(AutosaveFile), notifier);
  LoadRecord<document::MultiPasteRecord>(multiPaste_, PathOf(MultiPasteFile), notifier);
  LoadRecord<document::ImageAttrRecord>(imageAttr_, PathOf(ImageAttrFile), notifier);
  LoadRecord<document::WeedingRecord>(weeding_, PathOf(WeedingFile), notifier);
  LoadRecord<import::ImportScaleRecord>(importScale_, PathOf(ImportScaleFile), notifier);
  LoadRecord<lettering::TextSettingsRecord>(text_, PathOf(TextFile), notifier);
  LoadRecord<output::PlotSettingsRecord>(plot_, PathOf(PlotFile), notifier);
  // A damaged options file still counts as stored: its options read as all off.
  const std::string options = PathOf(CutOptionsFile);
  cutOptions_ = {};
  if (const auto bytes = ReadFile(options, output::CutOptionsRecordSize)) {
    RecordingNotifier heard;
    cutOptions_ = {output::ReadCutOptions(*bytes, options, heard), true, std::move(heard.entries)};
    Retell(cutOptions_, notifier);
  }
}

std::optional<document::PageBlock> SettingsStore::CurrentPaper() const {
  if (customPaper_.stored && customPaper_.value.chosen) return customPaper_.value.page;
  if (!papers_.stored) return std::nullopt;
  return papers_.value.SelectedPaper();
}

bool SettingsStore::Store(const document::CAttribute& attribute) {
  return StoreRecord<document::AttributeRecord>(attribute_, PathOf(AttributeFile), attribute);
}
bool SettingsStore::Store(const document::DocSettings& papers) {
  return StoreRecord<document::DocSettingsRecord>(papers_, PathOf(PapersFile), papers);
}
bool SettingsStore::Store(const document::CustomPaper& customPaper) {
  return StoreRecord<document::CustomPaperRecord>(customPaper_, PathOf(CustomPaperFile),
                                                  customPaper);
}
bool SettingsStore::Store(const document::AutosaveSettings& autosave) {
  return StoreRecord<document::AutosaveRecord>(autosave_, PathOf(AutosaveFile), autosave);
}
bool SettingsStore::Store(const document::CMultiPasteSettings& multiPaste) {
  return StoreRecord<document::MultiPasteRecord>(multiPaste_, PathOf(MultiPasteFile), multiPaste);
}
bool SettingsStore::Store(const document::ImageAttrSettings& imageAttr) {
  return StoreRecord<document::ImageAttrRecord>(imageAttr_, PathOf(ImageAttrFile), imageAttr);
}
bool SettingsStore::Store(const document::CWeedingSettings& weeding) {
  return StoreRecord<document::WeedingRecord>(weeding_, PathOf(WeedingFile), weeding);
}
bool SettingsStore::Store(const import::ImportScale& importScale) {
  return StoreRecord<import::ImportScaleRecord>(importScale_, PathOf(ImportScaleFile), importScale);
}
bool SettingsStore::Store(const lettering::TextSettings& text) {
  return StoreRecord<lettering::TextSettingsRecord>(text_, PathOf(TextFile), text);
}
bool SettingsStore::Store(const output::PlotSettings& plot) {
  return StoreRecord<output::PlotSettingsRecord>(plot_, PathOf(PlotFile), plot);
}
bool SettingsStore::Store(const output::CutOptions& cutOptions) {
  const std::string path = PathOf(CutOptionsFile);
  if (path.empty() || !model::SaveRecordFile(path, output::SerializeCutOptions(cutOptions))) {
    return false;
  }
  cutOptions_ = {cutOptions, true, {}};
  return true;
}

bool StoreAttribute(SettingsStore& store, const document::CAttribute& attribute,
                    Notifier& notifier) {
  if (store.Store(attribute)) return true;
  notifier.Error(document::CAttribute::SaveFailedMessage);
  return false;
}

}  // namespace kerf::settings
