// The document's open route through the import readers' rows: ".plt" and ".dxf" files
// open into a document, and a file that cannot be imported leaves the document as it was.
#include "import/format_readers.h"

#include <gtest/gtest.h>

#include "document/cut_doc.h"
#include "import/tests/import_fixtures.h"
#include "lettering/text_ele.h"
#include "model/block_ele.h"

#include <memory>

namespace kerf::import {
namespace {

TEST(FormatReadersTest, OpenRouteReadsHpglAndDxf) {
  RecordingNotifier notifier;
  document::FormatRegistry formats;
  formats.Add({"HPGL", "", {"plt"}, std::make_unique<HpglFormatReader>(), nullptr});
  formats.Add({"DXF", "", {"dxf"}, std::make_unique<DxfFormatReader>(), nullptr});
  document::DocumentServices services;
  services.formats = &formats;
  services.importChoices = [] {
    document::ImportChoices choices;
    choices.textFont.SetFaceName("Attribute Face");
    return choices;
  };
  document::CCutDoc doc(notifier, services);

  // Labels, like DXF texts, take the attribute defaults' font for new texts.
  const auto plt =
      testing::ScratchFile("format_readers_test", "job.PLT", "PU0,0;PD100,0;PU;LBHi\x03;");
  ASSERT_TRUE(doc.OnOpenDocument(plt.string()));
  ASSERT_EQ(doc.Pattern().Count(), 1);
  const auto& block = dynamic_cast<const model::CBlockEle&>(*doc.Pattern().GetAt(0));
  ASSERT_EQ(block.Members().size(), 2u);
  const auto& label = dynamic_cast<const lettering::CTextEle&>(*block.Members()[1]);
  EXPECT_EQ(label.text, "Hi");
  EXPECT_EQ(label.font.FaceName(), "Attribute Face");
  EXPECT_EQ(doc.GetPathName(), plt.string());

  const auto dxf = testing::ScratchFile(
      "format_readers_test", "drawing.dxf",
      "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\nHi\n0\nLINE\n11\n10\n0\nENDSEC\n0\nEOF\n");
  ASSERT_TRUE(doc.OnOpenDocument(dxf.string()));
  ASSERT_EQ(doc.Pattern().Count(), 2);
  const auto& text = dynamic_cast<const lettering::CTextEle&>(*doc.Pattern().GetAt(1));
  EXPECT_EQ(text.font.FaceName(), "Attribute Face");
  EXPECT_TRUE(notifier.entries.empty());

  // A missing or binary file is not opened: the document keeps the drawing it had.
  EXPECT_FALSE(doc.OnOpenDocument(std::string(KERF_TEST_TMP) + "/missing.dxf"));
  EXPECT_FALSE(doc.OnOpenDocument(testing::SourceData("ezdxf_r2000_binary.dxf").string()));
  EXPECT_EQ(doc.Pattern().Count(), 2);
  EXPECT_EQ(doc.GetPathName(), dxf.string());
}

}  // namespace
}  // namespace kerf::import
