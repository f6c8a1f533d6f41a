// TAccessGiftDialog: reserves an access gift of 500 or 1000 yen to another member, or the withdrawal
// of one, with a message; the recipient may be picked from a mail group's IDs.
#pragma once

#include "dll/message_text.h"
#include "dll/mok_dialog.h"

class TCominit;
class TWindowFactory;

class TAccessGiftDialog : public TMokDialog {
 public:
  // Modal. `factory` and `com` open the mail groups' ID picker (either null: IDリスト picks nothing).
  TAccessGiftDialog(owl::TWindow* parent, owl::TTemplateRef templateRef, TInitial& settings,
                    TWindowFactory* factory = nullptr, TCominit* com = nullptr);

  void SetupWindow() override;
  // IDリスト: the ID picked in a mail group's list becomes the recipient ("" when none was picked).
  void CmIdList();
  // 予約: one *ACCESSGIFT block appended; the dialog stays open for further gifts.
  void CmReserve();

  DECLARE_RESPONSE_TABLE(TAccessGiftDialog);

 private:
  Message texts_;
  TWindowFactory* factory_;
  TCominit* com_;
};
