// A picture's bytes are held once however many undo records keep copies of its
// element: records copy elements with CopyFrom, which shares the immutable block.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "document/action_history.h"
#include "document/pattern.h"
#include "model/image_ele.h"

namespace kerf::document {
namespace {

// Keeps private copies before and after a move, and finds its element by id: the way
// the editor's modify records work.
class MoveRecord : public CAction {
 public:
  MoveRecord(CPattern& pattern, int id, model::FPoint delta)
      : CAction("Move"), pattern_(pattern), id_(id), delta_(delta) {}

  bool Do() override {
    model::CElement* element = pattern_.FindById(id_);
    if (!element) return false;
    before_ = pattern_.NewElement(element->type);
    before_->CopyFrom(*element);
    after_ = pattern_.NewElement(element->type);
    after_->CopyFrom(*element);
    after_->Move({0, 0}, delta_);
    element->CopyFrom(*after_);
    return true;
  }
  bool Undo() override { return Apply(*before_); }
  bool Redo() override { return Apply(*after_); }

  std::unique_ptr<model::CElement> before_, after_;

 private:
  bool Apply(const model::CElement& state) {
    model::CElement* element = pattern_.FindById(id_);
    if (!element) return false;
    element->CopyFrom(state);
    return true;
  }
  CPattern& pattern_;
  int id_;
  model::FPoint delta_;
};

const model::CImageEle& AsImage(const model::CElement* element) {
  return dynamic_cast<const model::CImageEle&>(*element);
}

TEST(ImageSharing, UndoRecordsShareThePictureBytesWithTheDocument) {
  std::filesystem::create_directories(KERF_TEST_TMP);
  const std::string path = std::string(KERF_TEST_TMP) + "/large-picture.bin";
  const std::vector<char> payload(1 << 20, '\x5A');
  std::ofstream(path, std::ios::binary).write(payload.data(), std::ssize(payload));

  CPattern pattern;
  auto image = pattern.CreateElement(model::TypeImage, -1);
  ASSERT_NE(image, nullptr);
  RecordingNotifier notifier;
  ASSERT_TRUE(dynamic_cast<model::CImageEle&>(*image).LoadFile(path, notifier));
  image->bounds = {0, 0, 2, 2};
  const int id = image->id;
  const model::CElement* inDocument = pattern.AddElement(std::move(image));

  CActionHistory history;
  std::vector<MoveRecord*> records;
  for (int i = 0; i < 5; ++i) {
    auto record = std::make_unique<MoveRecord>(pattern, id, model::FPoint{1, 0});
    records.push_back(record.get());
    ASSERT_TRUE(history.Add(std::move(record)));
  }
  history.Undo(2);
  history.Redo(1);

  const auto& bytes = AsImage(inDocument).SharedData();
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes->size(), payload.size());
  for (const MoveRecord* record : records) {
    EXPECT_EQ(AsImage(record->before_.get()).SharedData(), bytes);
    EXPECT_EQ(AsImage(record->after_.get()).SharedData(), bytes);
  }
  EXPECT_EQ(bytes.use_count(), 1 + 2 * 5);         // one block, eleven holders
  EXPECT_FLOAT_EQ(inDocument->bounds.minX, 4.0f);  // five moves, two undone, one redone
}

}  // namespace
}  // namespace kerf::document
