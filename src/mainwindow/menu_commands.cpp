// TMainWindow::CmMenu: every command of the main menu and the SETUP and ID SEL buttons, each opening
// its dialog, file or action; the MOK appenders and the macro reservation.
#include "mainwindow/main_window.h"

#include "dll/archive_dialog.h"
#include "dll/forum_request_dialogs.h"
#include "dll/log_tool_dialogs.h"
#include "dll/mok_message.h"
#include "dll/search_dialogs.h"
#include "dll/service_blocks.h"
#include "dll/service_dialogs.h"
#include "dll/tool_dialogs.h"
#include "helpers/help_topic.h"
#include "helpers/line_reader.h"
#include "mainwindow/menu_record_files.h"
#include "mainwindow/raw_log_import_command.h"
#include "platform/dosfs/file.h"
#include "platform/win/message_box.h"
#include "resources/communication_templates.h"
#include "resources/library_dialog_templates.h"
#include "resources/main_window_template.h"
#include "resources/message_ids.h"

using namespace res;

namespace {

// A library dialog of template family `family`, run modally with the main window as parent.
template <class TDialogClass, class... TArgs>
void RunLibraryDialog(TMainWindow& main, const owl::TTemplateRef& family, TArgs&... args) {
  // When DialogVariant has no template for the family, the command ends silently and no dialog
  // object is built.
  const std::optional<owl::TTemplateRef> ref = DialogVariant(main.Settings(), family);
  if (!ref) return;
  // The arguments travel as non-const references, so a dialog can hand a value back through them;
  // ReserveMacro gets its macro path this way.
  TDialogClass dialog(&main, *ref, args...);
  dialog.Execute();
}

// Appends one fixed block; error text 1, caption 1 when the MOK file cannot be written. True when
// it is in.
bool AppendFixedBlock(const TInitial& s, const Message& texts, std::string_view block) {
  // The writer is a temporary that lives for this one append, so nothing stays open when a caller
  // goes on to use the MOK file.
  const TMokWriteStatus status = TMokWriter(s.mokpath).Append(block);
  if (status == TMokWriteStatus::Written) return true;
  // A status for which MokWriteMessage has no message fails without a box. Callers must therefore
  // go by the returned bool and not by whether the member saw an error.
  if (std::optional<TMokMessage> m = MokWriteMessage(status)) ShowMokMessage(*m, texts);
  return false;
}

}  // namespace

// Opens a window through a request to OpenWindow instead of naming its class, since these windows
// live in libraries above this one. The request is the same for each kind; `index` and `mainList`
// matter just to the kinds that read them.
void TMainWindow::OpenFactoryWindow(TWindowKind kind, const owl::TTemplateRef& family, bool modal, int index) {
  // The template is settled before the request is filled, so a family without a variant opens
  // nothing.
  const std::optional<owl::TTemplateRef> ref = DialogVariant(*settings_, family);
  if (!ref) return;
  TWindowRequest request;
  request.kind = kind;
  request.parent = this;
  request.templateRef = *ref;
  request.index = index;
  request.mainList = &mainList_;
  OpenWindow(request, modal);
}

// Dispatches a command number in three steps: the log months, the four courses, then the single
// commands of the switch. The two ranges return early, so a case added below for a number inside
// them would never be reached.
void TMainWindow::CmMenu(int command) {
  TInitial& s = *settings_;
  const Message& texts = *messages_;
  if (command == kCmLatestLog || (command >= kCmFirstMonth && command <= kCmLastMonth)) {
    SwitchLogMonth(command);
    return;
  }
  if (command >= 328 && command <= 331) {
    // The subtraction turns the command into the course index: 328 gives 1 and 331 gives 4. Index
    // 0 of the same window is the forum list itself, opened by command 327 below.
    OpenFactoryWindow(TWindowKind::ForumOrder, 46, true, command - 327);  // course 1-4
    return;
  }
  switch (command) {
    // ---- logs ----
    case 369: ImportRawLogCommand(*settings_); break;
    // One menu entry leads to two windows: with `autodivide` on, the monthly archive's settings,
    // otherwise the old log dialog.
    case 342:
      if (s.autodivide) {
        OpenFactoryWindow(TWindowKind::AutoLog, 78);
      } else {
        RunLibraryDialog<TOldLogDialog>(*this, kTemplateOldLog, s);
      }
      break;
    case 359: RunLibraryDialog<TMergeDialog>(*this, kTemplateMerge, s); break;
    case 368: RunLibraryDialog<TCutMailDialog>(*this, kTemplateCutMail, s); break;
    case 302: RunLibraryDialog<TArchiveDialog>(*this, kTemplateArchive, s); break;
    case 311: RunLibraryDialog<TConvertDialog>(*this, kTemplateConvert, s); break;
    case kCmExit: CloseProgram(); break;
    // ---- service ----
    case 325: RunLibraryDialog<TFileFinderDialog>(*this, kTemplateFileFinder, s); break;
    // Command 371 uses this same template family with another dialog class, so a change to the
    // template's controls touches both dialogs.
    case 312: RunLibraryDialog<TShareDialog>(*this, kTemplateListAndField, s); break;
    case 316: OpenFactoryWindow(TWindowKind::AccessGift, 42); break;
    case 366:
      // The confirmation appears after a successful append; on failure AppendFixedBlock has
      // already dealt with the error box.
      if (AppendFixedBlock(s, texts, serviceblock::kGiftReceipt)) {
        ShowMessage(texts.GetText(msg::kTextMokWritten), msg::kCaptionProgram, win::MB_OK | win::MB_ICONEXCLAMATION);
      }
      break;
    case 314: RunLibraryDialog<TProfDialog>(*this, kTemplateProfile, s); break;
    case 318: RunLibraryDialog<TWeekNewsDialog>(*this, kTemplateWeekNews, s); break;
    case 333: OpenFactoryWindow(TWindowKind::BoardNotices, 38); break;
    case 334: RunLibraryDialog<TTopicDialog>(*this, kTemplateTopic, s); break;
    case 303: RunLibraryDialog<TTelnetDialog>(*this, kTemplateTelnet, s); break;
    case 307: OpenFactoryWindow(TWindowKind::PasswordChange, kLibraryBase + kTemplateChangePassword); break;
    case 324: RunLibraryDialog<TChgHandleDialog>(*this, kTemplateHandle, s); break;
    case 361: OpenFactoryWindow(TWindowKind::UnreadPosition, 65); break;
    case 371: RunLibraryDialog<TForumQuitDialog>(*this, kTemplateListAndField, s); break;
    case 365: RunLibraryDialog<TForumAnnDialog>(*this, kTemplateForumAnn, s); break;
    case 376: ReserveMacro(); break;
    case 356: RunLibraryDialog<TCheckShareDialog>(*this, kTemplateCheckShare, s); break;
    case 319:
      // The member types the notice between the two lines.
      if (AppendFixedBlock(s, texts, serviceblock::kAbsenceNotice)) CmMokFile();
      break;
    // The result can be dropped because AppendFixedBlock reports a failure itself; success shows
    // nothing here, unlike command 366.
    case 320: AppendFixedBlock(s, texts, serviceblock::kAbsenceNoticeClear); break;
    // ---- tools ----
    case 326: RunLibraryDialog<TIdSearchDialog>(*this, kTemplateIdSearch, s); break;
    case 338: RunLibraryDialog<TLibSearchDialog>(*this, kTemplateLibSearch, s); break;
    case 374: RunLibraryDialog<TForumGrpDialog>(*this, kTemplateForumGroup, s); break;
    case 327: OpenFactoryWindow(TWindowKind::ForumOrder, 46, true, 0); break;
    case 335: OpenFactoryWindow(TWindowKind::ForumRename, 47); break;
    case kCmTitleAgent: OpenFactoryWindow(TWindowKind::KeywordEditor, 90); break;
    case 317: RunLibraryDialog<TScriptDialog>(*this, kTemplateScript, s); break;
    case 367: RunLibraryDialog<TBookMarkDialog>(*this, kTemplateBookmark, s); break;
    // ---- records ----
    case 315: OpenPatrolFileCopy(); break;
    // These seven commands share one call and pass their number on, because RecordFile picks the
    // file by it. A new record command needs a case both here and there.
    case 336:
    case 337:
    case 341:
    case 357:
    case 373:
    case 375:
    case 364: OpenRecordFile(command); break;
    case 370: RunLibraryDialog<TPhoneLogDialog>(*this, kTemplatePhoneLog, s); break;
    // ---- help ----
    case 305: ShowHelpTopic(1000); break;
    case 304: RunLibraryDialog<TAboutDialog>(*this, kTemplateAbout, s); break;
    // ---- the buttons ----
    case kSetupButton: OpenSettingsNotebook(); break;
    case kIdSelButton: OpenFactoryWindow(TWindowKind::IdSelect, 61); break;
    // An unknown command number is ignored without a message.
    default: break;
  }
}

// Copies the macro file chosen in a dialog line by line into the MOK file. Each failure shows its
// own box and returns, so the closing message appears just when the whole sequence went through.
void TMainWindow::ReserveMacro() {
  TInitial& s = *settings_;
  std::string path;
  // `path` starts empty and is filled by the dialog. It also stays empty when no template variant
  // exists and the dialog never runs, so the test below covers that case too.
  RunLibraryDialog<TMacroListDialog>(*this, kTemplateMacroList, *comSettings_, path);
  if (s.setupResult == 2 || path.empty()) return;
  TMokWriter writer(s.mokpath);
  // The MOK file is opened before the macro, so when both would fail the member is told about the
  // MOK file.
  if (writer.Open() != TMokWriteStatus::Written) {
    ShowMessage(messages_->GetError(msg::kErrorMokFile), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  dosfs::TFile macro = dosfs::TFile::Open(path, "rt");
  if (!macro.IsOpen()) {
    // The writer is already open here and has to be closed on this way out; no macro line has been
    // written yet.
    writer.Close();
    ShowMessage(messages_->GetText(msg::kTextMacroFileOpen), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // The line end is added again on writing, so the last macro line gets one even if the file ended
  // without it.
  std::string line;
  while (ReadLine(macro, line)) writer.Write(line + "\n");
  // Success is announced after Close has returned Written, not once the last line has been handed
  // over.
  if (writer.Close() != TMokWriteStatus::Written) {
    ShowMessage(messages_->GetError(msg::kErrorMokFile), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  ShowMessage(messages_->GetText(msg::kTextAreaRegistered), msg::kCaptionMacro, win::MB_OK | win::MB_ICONEXCLAMATION);
}

// Opens a record file in the member's editor, or in the viewer for command 337 while `browser` is
// off. So 337 with `browser` on, and 336 under either setting, go to `editpath`.
void TMainWindow::OpenRecordFile(int command) {
  const TInitial& s = *settings_;
  const bool viewer = command == 337 && !s.browser;
  LaunchProgram(viewer ? s.viewpath : s.editpath, RecordFile(command, s, *comSettings_), viewer);
}

void TMainWindow::OpenPatrolFileCopy() {
  // The patrol file holds passwords: the member sees a masked copy, never the file.
  const std::optional<std::string> copy = WriteMaskedPatrolFile(*settings_);
  // One message serves both causes, an unreadable patrol file and a copy that could not be
  // written, since nullopt does not tell them apart.
  if (!copy) {
    ShowMessage(messages_->GetError(msg::kErrorPatrolFileOpen), msg::kCaptionError, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  LaunchProgram(settings_->editpath, *copy, false);
}
