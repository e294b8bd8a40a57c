// SettingsStore: the user's settings records, read once from the user's Config folder by the
// program that starts (the editor, kerfcut) and handed down to whatever needs one, so no
// reader, dialog or command opens a settings file itself. Each record is kept as its plain
// type; its byte layout is a codec beside it (<record>_record.h: Serialize, the reading
// rules, ReadLimit), exact, since users' files depend on it. Storing a record writes its file and
// then keeps the new value; a write that fails keeps the old file and the old value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/attribute.h"
#include "document/autosave_settings.h"
#include "document/custom_paper.h"
#include "document/doc_settings.h"
#include "document/image_attr_settings.h"
#include "document/multi_paste_settings.h"
#include "document/weeding_settings.h"
#include "import/import_scale.h"
#include "lettering/text_settings.h"
#include "model/notifier.h"
#include "output/cut_options.h"
#include "output/plot_settings.h"

namespace kerf::settings {

// A record as the store keeps it: its value, whether it came from its file (read at start
// or stored since), and what reading the file said (a damaged file), so that a program
// which reads everything quietly at start can still say it where the record is used. A
// record not on disk holds its type's defaults.
template <typename Record>
struct Kept {
  Record value{};
  bool stored = false;
  std::vector<RecordingNotifier::Entry> said;
};

// Says again through `notifier` what reading the record's file said.
template <typename Record>
void Retell(const Kept<Record>& kept, Notifier& notifier) {
  for (const RecordingNotifier::Entry& entry : kept.said)
    notifier.Notify(entry.severity, entry.text);
}

class SettingsStore {
 public:
  // The folder holding the records' files ("<user folder>/Config"), resolved once by the
  // program; an empty folder (no home at all) reads nothing and stores nothing.
  explicit SettingsStore(std::string configFolder);
  // The user's own Config folder, as the programs resolve it once at start.
  static SettingsStore ForUser();

  // Reads every record, the attribute defaults first; a missing file keeps its record's
  // defaults, a damaged one is said once through `notifier`, as each record's reading
  // rules say, and kept with the record (Kept::said).
  void Load(Notifier& notifier);

  // The record file `name` ("pltset.esf") in the Config folder; empty without a folder.
  std::string PathOf(std::string_view name) const;

  const Kept<document::CAttribute>& Attribute() const { return attribute_; }
  const Kept<document::DocSettings>& Papers() const { return papers_; }
  const Kept<document::CustomPaper>& CustomPaper() const { return customPaper_; }
  const Kept<document::AutosaveSettings>& Autosave() const { return autosave_; }
  const Kept<document::CMultiPasteSettings>& MultiPaste() const { return multiPaste_; }
  const Kept<document::ImageAttrSettings>& ImageAttr() const { return imageAttr_; }
  const Kept<document::CWeedingSettings>& Weeding() const { return weeding_; }
  const Kept<import::ImportScale>& ImportScale() const { return importScale_; }
  const Kept<lettering::TextSettings>& Text() const { return text_; }
  const Kept<output::PlotSettings>& Plot() const { return plot_; }
  const Kept<output::CutOptions>& CutOptions() const { return cutOptions_; }

  // The paper new documents and drawings without a page of their own get: the custom roll
  // when it is chosen, else the named paper of the stored document settings; nullopt when
  // neither record was read.
  std::optional<document::PageBlock> CurrentPaper() const;

  // Writes the record's file, then keeps the value; false, nothing changed, when the file
  // cannot be written.
  bool Store(const document::CAttribute& attribute);
  bool Store(const document::DocSettings& papers);
  bool Store(const document::CustomPaper& customPaper);
  bool Store(const document::AutosaveSettings& autosave);
  bool Store(const document::CMultiPasteSettings& multiPaste);
  bool Store(const document::ImageAttrSettings& imageAttr);
  bool Store(const document::CWeedingSettings& weeding);
  bool Store(const import::ImportScale& importScale);
  bool Store(const lettering::TextSettings& text);
  bool Store(const output::PlotSettings& plot);
  bool Store(const output::CutOptions& cutOptions);

  // The file names, as users' Config folders hold them.
  static constexpr std::string_view AttributeFile = "attribute.esf";
  static constexpr std::string_view PapersFile = "docset.esf";
  static constexpr std::string_view CustomPaperFile = "custpaper.esf";
  static constexpr std::string_view AutosaveFile = "autosave.esf";
  static constexpr std::string_view MultiPasteFile = "mpaste.esf";
  static constexpr std::string_view ImageAttrFile = "imageattr.esf";
  static constexpr std::string_view WeedingFile = "weeding.esf";
  static constexpr std::string_view ImportScaleFile = "inscale.esf";
  static constexpr std::string_view TextFile = "text.esf";
  static constexpr std::string_view PlotFile = "pltset.esf";
  static constexpr std::string_view CutOptionsFile = "cutopts.esf";

 private:
  std::string folder_;
  Kept<document::CAttribute> attribute_;
  Kept<document::DocSettings> papers_;
  Kept<document::CustomPaper> customPaper_;
  Kept<document::AutosaveSettings> autosave_;
  Kept<document::CMultiPasteSettings> multiPaste_;
  Kept<document::ImageAttrSettings> imageAttr_;
  Kept<document::CWeedingSettings> weeding_;
  Kept<import::ImportScale> importScale_;
  Kept<lettering::TextSettings> text_;
  Kept<output::PlotSettings> plot_;
  Kept<output::CutOptions> cutOptions_;
};

// Stores the attribute defaults, which change in place wherever the user sets one; a file
// that cannot be written is said each time (CAttribute::SaveFailedMessage), the old file
// and the kept value stay.
bool StoreAttribute(SettingsStore& store, const document::CAttribute& attribute,
                    Notifier& notifier);

}  // namespace kerf::settings
