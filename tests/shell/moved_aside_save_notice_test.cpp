// A damaged save kept aside at start-up is told to the player in a popup naming the kept file, until the player
// has closed it; a start with nothing kept aside shows none.
#include <gtest/gtest.h>

#include "engine/platform/key_value_store.h"
#include "shell/popup/popup_notice_view_model.h"
#include "tests/shell/shell_fixture.h"

namespace wg {
namespace {

class MovedAsideSaveNoticeTest : public test::ShellTest {
 protected:
  PopupNoticeViewModel* Notice() {
    return dynamic_cast<PopupNoticeViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_NOTICE));
  }
};

TEST_F(MovedAsideSaveNoticeTest, ThePlayerIsToldWhichFileWasKeptAndTheNoticeGoesOnceClosed) {
  const std::string kept = "wordgame.db.corrupt-2026-12-23T10-00-00.000Z";
  saved[kMovedAsideNoteKey] = kept;
  Launch();
  AnswerConsent(true);
  host.StepSeconds(1);
  PopupNoticeViewModel* notice = Notice();
  ASSERT_NE(notice, nullptr) << "no popup told of the kept file";
  EXPECT_NE(notice->messageText->Text().find("damaged"), std::string::npos) << notice->messageText->Text();
  EXPECT_NE(notice->messageText->Text().find(kept), std::string::npos) << notice->messageText->Text();
  EXPECT_FALSE(notice->titleText->Text().empty());

  // Still noted while the popup is up: a quit now tells it again next time.
  EXPECT_TRUE(services->store->Has(kMovedAsideNoteKey));
  TapNode("OkButton");
  host.StepSeconds(1);
  EXPECT_EQ(Notice(), nullptr);
  EXPECT_FALSE(services->store->Has(kMovedAsideNoteKey));
  Quit();
  EXPECT_FALSE(saved.contains(kMovedAsideNoteKey));

  Launch();
  host.StepSeconds(1);
  EXPECT_EQ(Notice(), nullptr);
}

TEST_F(MovedAsideSaveNoticeTest, AQuitBeforeThePlayerClosedItTellsItAgainAtTheNextStart) {
  saved[kMovedAsideNoteKey] = std::string("save.db.corrupt-x");
  Launch();
  AnswerConsent(true);
  host.StepSeconds(1);
  ASSERT_NE(Notice(), nullptr);
  Quit();
  Launch();
  host.StepSeconds(1);
  ASSERT_NE(Notice(), nullptr);
  Back();  // the back key closes it as OK does
  host.StepSeconds(1);
  EXPECT_EQ(Notice(), nullptr);
  EXPECT_FALSE(services->store->Has(kMovedAsideNoteKey));
}

}  // namespace
}  // namespace wg
