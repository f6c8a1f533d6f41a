// The main window's template family DIALOG_1 and the main menu "MAINMENU" as the program's resources
// hold them: every control's id, kind and label, and every menu item in its popup and order.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "resources/template_registry.h"

namespace {

using owl::TControlKind;

// Checks each of the three size variants against one table. The table's ids are all different, so
// the equal control count together with a hit for every id also rules out a missing, extra or
// doubled control. Position and order of the controls are not compared.
TEST(MainWindowResourcesTest, DialogOneHoldsEveryControlOfTheMainWindow) {
  const struct {
    int id;
    TControlKind kind;
    // These are the labels of browse mode. The window relabels the numbered buttons when the mode
    // changes: 162 reads "リスト更新(&1)" here but "巡回１(&1)" in patrol mode.
    std::string label;
    // Compared for radio buttons only; in the other rows the value has no effect.
    bool automatic;  // a radio button the click checks by itself
  } expected[] = {
      {101, TControlKind::ListBox, "", false},
      {162, TControlKind::Button, "リスト更新(&1)", false},
      {161, TControlKind::Button, "未読(&2)", false},
      {113, TControlKind::Button, "最新(&3)", false},
      {114, TControlKind::Button, "全部(&4)", false},
      {163, TControlKind::Button, "ライブラリ(&5)", false},
      {111, TControlKind::Button, "TOP(&T)", false},
      {115, TControlKind::Static, "巡回モードです", false},
      {105, TControlKind::Button, "巡回(&A)", false},
      {104, TControlKind::Button, "閲覧(&B)", false},
      {106, TControlKind::Button, "設定(&S)", false},
      {103, TControlKind::Button, "メール(&M)", false},
      {107, TControlKind::Button, "LIB補足(&L)", false},
      {108, TControlKind::Button, "ＭＯＫ(&P)", false},
      {280, TControlKind::RadioButton, "LOGINのみ", false},
      {279, TControlKind::RadioButton, "LOGOUTせず", false},
      {278, TControlKind::RadioButton, "通常巡回", false},
      {110, TControlKind::RadioButton, "TCP/IP", false},
      {276, TControlKind::RadioButton, "高速回線", false},
      {109, TControlKind::RadioButton, "中速回線", false},
      {277, TControlKind::RadioButton, "低速回線", false},
      {102, TControlKind::RadioButton, "MOK処理", false},
      {112, TControlKind::RadioButton, "個人ID", true},
      {116, TControlKind::RadioButton, "業務ID", true},
      {358, TControlKind::Button, "&ID SEL", false},
      {301, TControlKind::Button, "S&ETUP", false},
  };
  // The font size in the settings picks the variant at start: font1_point=-13 opens DIALOG_101 and
  // -17 opens DIALOG_201. A control added to one variant must therefore be added to all three.
  for (const char* name : {"DIALOG_1", "DIALOG_101", "DIALOG_201"}) {
    std::optional<owl::TDialogTemplate> t = res::ProgramResources().FindDialog(owl::TTemplateRef(name));
    ASSERT_TRUE(t) << name;
    EXPECT_EQ(t->caption, "MOKTUR");
    EXPECT_EQ(t->width, 320);
    EXPECT_EQ(t->height, 230);
    // Stops the test at the first variant with a wrong count, so later variants are then not
    // examined.
    ASSERT_EQ(t->controls.size(), std::size(expected)) << name;
    for (const auto& e : expected) {
      const auto c = std::find_if(t->controls.begin(), t->controls.end(), [&](const auto& c) { return c.id == e.id; });
      // Must stop here on a miss, because the next checks dereference the iterator.
      ASSERT_NE(c, t->controls.end()) << e.id;
      EXPECT_EQ(c->kind, e.kind) << e.id;
      EXPECT_EQ(c->text, e.label) << e.id;
      if (e.kind == TControlKind::RadioButton) {
        // Only 112 and 116 carry CS_AUTO. For the other eight radio buttons a click alone must not
        // move the check mark.
        EXPECT_EQ((c->style & owl::CS_AUTO) != 0, e.automatic) << e.id;
      }
    }
    // Needs no check of its own for a miss: id 101 is in the table, so the loop above has already
    // found it.
    const auto list = std::find_if(t->controls.begin(), t->controls.end(), [](const auto& c) { return c.id == 101; });
    EXPECT_TRUE(list->style & owl::CS_MULTIPLE);
    EXPECT_TRUE(list->style & owl::CS_NOTIFY);
  }
}

// "popup path|title|command" of every item in menu order; separators are left out.
void Flatten(const std::vector<owl::TMenuItem>& items, const std::string& path, std::vector<std::string>& out) {
  for (const owl::TMenuItem& item : items) {
    // An item with a popup is not listed itself; its title only lengthens the path of the items
    // below it.
    if (!item.popup.empty()) {
      // Depth first, so a nested popup's items land between its neighbours: 贈呈 comes out as
      // "&S:サービス>&A:アクセスギフト...>&A:贈呈|316".
      Flatten(item.popup, path + item.title + ">", out);
    } else if (item.command != 0) {
      out.push_back(path + item.title + "|" + std::to_string(item.command));
    }
  }
}

TEST(MainWindowResourcesTest, MainMenuHoldsEveryCommandInItsPopupAndOrder) {
  std::optional<owl::TMenu> menu = res::ProgramResources().FindMenu("MAINMENU");
  ASSERT_TRUE(menu);
  std::vector<std::string> popups;
  for (const owl::TMenuItem& item : menu->Items()) popups.push_back(item.title);
  // Compares the whole top level in order. The extra parentheses keep the macro from splitting the
  // list at its commas.
  EXPECT_EQ(popups, (std::vector<std::string>{"&F:ログ処理", "&L:ログ切替", "&S:サービス", "&T:ツール", "&R:記録",
                                              "&H:ヘルプ"}));

  const std::string log = "&F:ログ処理>", month = "&L:ログ切替>", service = "&S:サービス>", tool = "&T:ツール>",
                    record = "&R:記録>", help = "&H:ヘルプ>";
  // These three popups sit one level deeper, so their paths start with the parent's path.
  const std::string gift = service + "&A:アクセスギフト...>", absence = service + "&Z:不在通知...>",
                    order = tool + "&J:巡回リスト並べ替え...>";
  const std::vector<std::string> expected = {
      log + "&N:生ログ取得|369", log + "&L:過去ログ|342", log + "&M:ログ結合|359", log + "&D:メールログ分割|368",
      log + "&A:ログの圧縮|302", log + "&C:Varnocログ変換|311", log + "&X:終了|306",
      month + "&N:最新ログ|355", month + "&1:１月|343", month + "&2:２月|344", month + "&3:３月|345",
      month + "&4:４月|346", month + "&5:５月|347", month + "&6:６月|348", month + "&7:７月|349",
      month + "&8:８月|350", month + "&9:９月|351", month + "&A:１０月|352", month + "&B:１１月|353",
      month + "&C:１２月|354",
      service + "&F:ファイルファインダー|325", service + "&S:シェアウェア送金|312", gift + "&A:贈呈|316",
      gift + "&R:受領|366", service + "&P:プロフィール登録|314", service + "&O:今週のお知らせ|318",
      service + "&K:掲示板|333", service + "&E:特設掲示板|334", service + "&T:Telnet接続|303",
      service + "&H:パスワード変更|307", service + "&N:ハンドル名変更|324", service + "&M:未読位置変更|361",
      service + "&Q:フォーラム退会|371", service + "&G:お知らせ|365", service + "&W:マクロ実行予約|376",
      service + "&Y:入金チェック|356", absence + "&S:設定|319", absence + "&F:解除|320",
      tool + "&I:ＩＤ検索|326", tool + "&L:ライブラリ検索|338", tool + "&G:フォーラムグループ|374",
      tool + "&O:フォーラム並べ替え|327", order + "&1:巡回１|328", order + "&2:巡回２|329", order + "&3:巡回３|330",
      order + "&4:巡回４|331", tool + "&R:フォーラム名変更|335", tool + "&T:タイトルエージェント|377",
      tool + "&G:外部スクリプト|317", tool + "&B:Bookmarkリンク|367",
      record + "&T:TITLE MOK|315", record + "&E:エラーログ|336", record + "&S:巡回内容|337",
      record + "&O:ｵﾍﾟﾚｰｼｮﾝﾛｸﾞ|341", record + "&P:通話記録|357", record + "&G:アクセス時間合計|370",
      record + "&C:MOKチェック|373", record + "&L:LINKファイル|375", record + "&M:短文|364",
      help + "&H:ヘルプ|305", help + "&A:MOKTURについて|304",
  };
  std::vector<std::string> items;
  Flatten(menu->Items(), "", items);
  // Equal sizes are required before the loop, which indexes both lists by the same i.
  ASSERT_EQ(items.size(), expected.size());
  // Position matters, so one moved item is reported at every place it shifts. The label is
  // converted to UTF-8 for the failure message.
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i], expected[i]) << cp932::ToUtf8(expected[i]);

  // The program checks the month in use and grays the title agent itself at start.
  for (int command = 302; command <= 377; ++command) {
    // The range runs from the lowest to the highest command in the list above. Numbers without an
    // item, such as 308, are skipped.
    if (const owl::TMenuItem* item = menu->FindItem(command)) {
      EXPECT_FALSE(item->checked) << command;
      EXPECT_FALSE(item->grayed) << command;
    }
  }
}

}  // namespace
