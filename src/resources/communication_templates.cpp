// Layouts of the library's communication dialogs.
#include "resources/communication_templates.h"

#include <string>
#include <utility>
#include <vector>

#include "resources/library_dialog_templates.h"

namespace res {

using owl::TControlKind;
using namespace comdlg;

namespace {

// Builds seven-field-free descriptions of the communication dialogs as plain data and hands them
// to a template registry; no window is opened here. Small helpers each return one control, with
// the bottom edge worked out from the top, and Dialog collects them and appends the shared button
// row. Add then registers the result under the library's own number range. The comdlg ids are
// reused between dialogs with different meanings, so an id makes sense only together with the
// dialog it was read from.
constexpr unsigned kTab = owl::CS_TABSTOP;

// The id is -1 because nothing looks these texts up; a label that must change at run time needs an
// id of its own.
owl::TControlTemplate Label(std::string text, int left, int top, int right) {
  return {-1, TControlKind::Static, std::move(text), {left, top, right, top + 10}, 0};
}
owl::TControlTemplate Edit(int id, int left, int top, int right, unsigned style = 0) {
  return {id, TControlKind::Edit, "", {left, top, right, top + 12}, kTab | style};
}
owl::TControlTemplate Check(int id, std::string text, int left, int top, int right) {
  return {id, TControlKind::CheckBox, std::move(text), {left, top, right, top + 10}, kTab | owl::CS_AUTO};
}
// Pass first = true for the button that opens a set. CS_GROUP starts a new group there, and the
// following buttons join it, so choosing one clears the others.
owl::TControlTemplate Radio(int id, std::string text, int left, int top, int right, bool first) {
  return {id, TControlKind::RadioButton, std::move(text), {left, top, right, top + 10},
          kTab | owl::CS_AUTO | (first ? owl::CS_GROUP : 0u)};
}
owl::TControlTemplate Button(int id, std::string text, int left, int top, bool def = false) {
  return {id, def ? TControlKind::DefButton : TControlKind::Button, std::move(text), {left, top, left + 56, top + 14}, kTab};
}

// A dialog whose bottom row holds OK, cancel and, with `back`, 戻る.
owl::TDialogTemplate Dialog(std::string caption, int width, int height, std::vector<owl::TControlTemplate> controls,
                            bool back = false) {
  owl::TDialogTemplate t;
  t.caption = std::move(caption);
  t.width = width;
  t.height = height;
  // The row starts 20 units above the bottom edge and its buttons are 14 high, which leaves a
  // margin of 6. With height 150 the row is at 130 and ends at 144, so the caller's own controls
  // must stay above 130.
  const int row = height - 20;
  // Both buttons are 56 wide and placed from the right edge. In a dialog 260 wide, cancel covers
  // 198 to 254 and OK 138 to 194. They come after the caller's controls in the list.
  controls.push_back(Button(owl::IDCANCEL, "取消(&Q)", width - 62, row));
  controls.push_back(Button(owl::IDOK, "設定(&G)", width - 122, row, true));
  if (back) controls.push_back(Button(kBack, "戻る(&B)", 6, row));
  t.controls = std::move(controls);
  return t;
}

// The base is added to both numbers, which keeps a family such as 29 apart from a program template
// that also uses 29.
void Add(TTemplateRegistry& r, int family, owl::TDialogTemplate t) {
  r.AddFamily(kLibraryBase + family, kLibraryBase + family, std::move(t));
}

}  // namespace

void AddCommunicationTemplates(TTemplateRegistry& r) {
  // The one dialog here that asks for the back button, which gives its caller a third way out
  // besides OK and cancel.
  Add(r, kTemplateComSet,
      Dialog("内蔵通信環境", 260, 150,
             {Label("接続先ホスト", 6, 8, 80), Edit(kHost, 84, 6, 200), Label("ポート", 204, 8, 228), Edit(kPort, 228, 6, 254),
              Label("個人ＩＤ", 6, 28, 80), Edit(kId1, 84, 26, 160), Label("パスワード", 6, 44, 80),
              Edit(kPassword1, 84, 42, 160, owl::CS_PASSWORD), Label("業務ＩＤ", 6, 64, 80), Edit(kId2, 84, 62, 160),
              Label("パスワード", 6, 80, 80), Edit(kPassword2, 84, 78, 160, owl::CS_PASSWORD),
              Label("TCP/IPでサービスに接続します。", 6, 100, 254)},
             true));
  Add(r, kTemplateComParam,
      Dialog("通信オプション", 260, 150,
             {Label("通信速度", 6, 8, 80), Edit(kBaudrate, 84, 6, 140), Label("フロー制御", 6, 24, 80),
              Radio(kFlowXon, "XON/XOFF", 84, 24, 150, true), Radio(kFlowHard, "ハードウェア", 154, 24, 250, false),
              Label("ポート", 6, 40, 80), Edit(kPortName, 84, 38, 140), Label("モデム初期化", 6, 56, 80),
              Edit(kModemInit, 84, 54, 254), Check(kPushPhone, "トーンダイヤル", 6, 72, 120),
              Check(kOutsideLine, "外線発信（0を付ける）", 124, 72, 254), Check(kRetrySkip, "混雑時の再巡回をしない", 6, 86, 200),
              Label("回線の設定は端末ソフト用に保存します（TCP/IPでは使いません）。", 6, 102, 254)}));
  Add(r, kTemplateChangePassword,
      Dialog("パスワード変更", 240, 130,
             {Radio(kChoiceId1, "個人ＩＤ", 6, 6, 80, true), Radio(kChoiceId2, "業務ＩＤ", 84, 6, 160, false),
              Label("今のパスワード", 6, 24, 96), Edit(kOldPassword, 100, 22, 234, owl::CS_PASSWORD),
              Label("新しいパスワード", 6, 42, 96), Edit(kNewPassword, 100, 40, 234, owl::CS_PASSWORD),
              Label("確認のためもう一度", 6, 60, 96), Edit(kRepeatPassword, 100, 58, 234, owl::CS_PASSWORD),
              Label("次の巡回でサービスのパスワードを変えます。", 6, 80, 234)}));
  // kHost carries the terminal program here, not a host name.
  Add(r, kTemplateSetSarfundo,
      Dialog("端末ソフトの登録", 260, 70, {Label("端末ソフトのプログラム", 6, 6, 254), Edit(kHost, 6, 18, 254)}));
  Add(r, kTemplateSetHandle,
      Dialog("会員ＩＤの登録", 240, 100,
             {Label("会員ＩＤ", 6, 8, 80), Edit(kId1, 84, 6, 160), Label("パスワード", 6, 26, 80),
              Edit(kPassword1, 84, 24, 160, owl::CS_PASSWORD), Label("ハンドル名", 6, 44, 80), Edit(kHandle, 84, 42, 234)}));
  // The three speeds borrow kHost, kPort and kId1. Each edit is 150 units wide because it takes
  // host and port together, while kPort in the settings dialog is 26 wide.
  Add(r, kTemplateSetPhone,
      Dialog("アクセスポイントの登録", 260, 100,
             {Label("低速（ホスト:ポート）", 6, 8, 100), Edit(kHost, 104, 6, 254), Label("中速", 6, 26, 100),
              Edit(kPort, 104, 24, 254), Label("高速・TCP/IP", 6, 44, 100), Edit(kId1, 104, 42, 254)}));
}

}  // namespace res
