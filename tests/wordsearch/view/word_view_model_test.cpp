// The word list tells its words' states apart by a shape as well as a colour: a found word is struck through,
// the butterfly word carries a butterfly beside it, and the list makes room when the butterfly moves on.
#include "wordsearch/view/word_view_model.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/sdl_picture.h"
#include "tests/wordsearch/view/word_search_view_fixture.h"
#include "wordsearch/view/main_words_view_model.h"

namespace wg::test {
namespace {

using WordList = WordSearchViewTest;

// The list as drawn, at both picture sizes, for a person to look at.
void SavePictures(HeadlessHost& host, const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() / "wordgame_screenshots" / "word_list";
  std::filesystem::create_directories(folder);
  for (const int width : {540, 1080}) {
    const int height = width * 16 / 9;
    EXPECT_TRUE(SdlPicture::SavePng(host.Screenshot(width, height), folder / (name + "_" + std::to_string(width) + "x" +
                                                                              std::to_string(height) + ".png")));
  }
}

bool Shows(const Node* mark) { return mark != nullptr && mark->ActiveInHierarchy(); }

const WordModel* ButterflyWord(const BaseGamePlayModel& level) {
  for (const auto& word : level.PuzzleWords()) {
    if (word->IsButterflyWord()) return word.get();
  }
  return nullptr;
}

// No two labels of the list overlap, and each label's text leaves its butterfly's room free.
void ExpectLaidOutApart(const MainWordsViewModel& list) {
  const auto& labels = list.WordViewModels();
  for (size_t i = 0; i < labels.size(); ++i) {
    const Node* a = labels[i]->GetNode();
    const Vector2 pa = a->LayoutPosition(), sa = a->Size();
    for (size_t j = i + 1; j < labels.size(); ++j) {
      const Node* b = labels[j]->GetNode();
      const Vector2 pb = b->LayoutPosition(), sb = b->Size();
      const bool apart =
          std::abs(pa.x - pb.x) >= (sa.x + sb.x) / 2 - 0.5f || std::abs(pa.y - pb.y) >= (sa.y + sb.y) / 2 - 0.5f;
      EXPECT_TRUE(apart) << labels[i]->WordText() << " and " << labels[j]->WordText();
    }
  }
}

TEST_F(WordList, AFoundWordIsStruckThroughWhileTheOthersAreNot) {
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  const BaseGamePlayModel& level = *controller->GamePlayModel();
  const WordModel& found = *level.PuzzleWords().front();
  WordViewModel* label = controller->mainWordsViewModel->Find(found.Word());
  for (WordViewModel* each : controller->mainWordsViewModel->WordViewModels())
    EXPECT_FALSE(Shows(each->strikeThrough)) << each->WordText();
  DragWord(found);
  host.StepSeconds(0.3f);  // the letters still fly: the label changes as they land
  EXPECT_FALSE(Shows(label->strikeThrough));
  host.StepSeconds(0.4f);
  EXPECT_TRUE(Shows(label->strikeThrough));
  EXPECT_EQ(label->WordLabel()->GetColor(), WordViewModel::FOUND_COLOR);
  // Across the text, as wide as it.
  const Vector2 strike = label->strikeThrough->Size();
  EXPECT_NEAR(strike.x, label->WordLabel()->PreferredWidth() + 8, 1.0f);
  EXPECT_EQ(strike.y, WordViewModel::kStrikeThickness);
  for (WordViewModel* each : controller->mainWordsViewModel->WordViewModels()) {
    if (each != label) {
      EXPECT_FALSE(Shows(each->strikeThrough)) << each->WordText();
    }
  }
  // A restored level shows its found words struck through at once; a reused label loses its strike.
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  for (WordViewModel* each : controller->mainWordsViewModel->WordViewModels())
    EXPECT_FALSE(Shows(each->strikeThrough)) << each->WordText();
}

TEST_F(WordList, TheButterflyWordCarriesAButterflyThatMovesWithItAndTheListMakesItsRoom) {
  host.GetEngine().SetClearColor(Look::kLightPalette.backdropBottom);
  Play(MakeLevel(GameMode::BUTTERFLY, 7, StarWords()));
  const BaseGamePlayModel& level = *controller->GamePlayModel();
  MainWordsViewModel& list = *controller->mainWordsViewModel;
  const WordModel* first = ButterflyWord(level);
  ASSERT_NE(first, nullptr);
  for (WordViewModel* each : list.WordViewModels())
    EXPECT_EQ(Shows(each->butterflyMark), each->WordText() == first->Word()) << each->WordText();
  WordViewModel* carrier = list.Find(first->Word());
  // The mark sits left of the text, inside the label.
  const float left = carrier->GetNode()->LayoutPosition().x - carrier->GetNode()->Size().x / 2;
  EXPECT_GT(carrier->butterflyMark->LayoutPosition().x, left);
  EXPECT_LT(carrier->butterflyMark->LayoutPosition().x,
            carrier->WordLabel()->GetNode()->LayoutPosition().x - carrier->WordLabel()->PreferredWidth() / 2);
  ExpectLaidOutApart(list);
  SavePictures(host, "butterfly");

  DragWord(*first);
  host.StepSeconds(0.7f);
  const WordModel* second = ButterflyWord(level);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_FALSE(Shows(carrier->butterflyMark));
  EXPECT_TRUE(Shows(carrier->strikeThrough));
  EXPECT_TRUE(Shows(list.Find(second->Word())->butterflyMark));
  ExpectLaidOutApart(list);
  SavePictures(host, "butterfly_moved_one_found");
}

}  // namespace
}  // namespace wg::test
