// TDialog: building the window from its template, the modal loop and the modeless creation.
#include "platform/owl/dialog.h"

#include "platform/owl/application.h"

namespace owl {

// Turns a dialog template into a window and runs it modally or modeless. Create and Execute both
// call Build, which finds the template and adds its controls, and then EvInitDialog, whose setup
// code may already close the window. CloseWindow asks CanClose before it calls Destroy, which
// records the result and sets the flag that ends Execute's loop.
DEFINE_RESPONSE_TABLE(TDialog, TWindow,
    EV_COMMAND(IDOK, TDialog::CmOk),
    EV_COMMAND(IDCANCEL, TDialog::CmCancel),
    EV_WM_CLOSE(TDialog::EvClose));

namespace {

// Dialog units to pixels for the model's client rectangle: the 4×8 base of a 12-point font.
constexpr int kPixelsPerUnitX = 2;
constexpr int kPixelsPerUnitY = 2;

}  // namespace

TDialog::TDialog(TWindow* parent, TTemplateRef templateRef)
    : TWindow(parent), templateRef_(std::move(templateRef)) {}

// Members are initialised in declaration order, so the name is read before the template is moved
// from.
TDialog::TDialog(TWindow* parent, TDialogTemplate inlineTemplate)
    : TWindow(parent), templateRef_(inlineTemplate.name), inline_(std::move(inlineTemplate)) {}

TDialog::~TDialog() { TDialog::Destroy(IDCANCEL); }

bool TDialog::Build() {
  TApplication* app = App();
  if (!app) return false;
  // A template made in code wins over the resources. This is a copy, so later changes to loaded_
  // leave inline_ as it was.
  std::optional<TDialogTemplate> found = inline_;
  const TResourceSource* resources = app->Resources();
  if (!found && resources) found = resources->FindDialog(templateRef_);
  if (!found) {
    app->MessageBox("ダイアログテンプレート " + templateRef_.Text() + " を読み込めません。",
                    app->Name().empty() ? std::string_view("エラー") : std::string_view(app->Name()),
                    win::MB_OK | win::MB_ICONSTOP);
    return false;
  }
  loaded_ = std::move(found);
  if (!Register()) return false;
  // A caption set before creation is kept.
  if (Caption().empty()) SetCaption(loaded_->caption);
  SetClientRect(TRect{0, 0, loaded_->width * kPixelsPerUnitX, loaded_->height * kPixelsPerUnitY});
  SetIcon(app->ClassIcon());
  int focus = 0;
  for (const TControlTemplate& t : loaded_->controls) {
    TControlState c;
    c.id = t.id;
    c.kind = t.kind;
    c.style = t.style;
    c.rect = t.rect;
    c.text = t.text;
    c.enabled = !(t.style & CS_DISABLED);
    c.visible = !(t.style & CS_HIDDEN);
    if (c.IsList()) c.text.clear();  // a list's template text is its class name, not a row
    // The first enabled, visible tab stop in template order gets the focus; 0 stands for none
    // found.
    if (focus == 0 && c.enabled && c.visible && (c.style & CS_TABSTOP)) focus = c.id;
    AddControl(std::move(c));
  }
  if (focus != 0) SetFocus(focus);
  return true;
}

bool TDialog::EvInitDialog(HWND) {
  SetupWindow();
  return true;
}

bool TDialog::Create() {
  if (IsWindow()) return true;
  modal_ = false;
  ended_ = false;
  if (!Build()) return false;
  EvInitDialog(0);
  // Setup may have closed the window; Create still returns true then.
  if (IsWindow()) Invalidate();
  return true;
}

int TDialog::Execute() {
  TApplication* app = App();
  if (!app || IsWindow()) return -1;
  modal_ = true;
  ended_ = false;
  result_ = IDCANCEL;
  if (!Build()) {
    modal_ = false;
    return -1;
  }
  TWindow* owner = Parent();
  // An owner that was already disabled must stay so after this dialog ends.
  bool ownerWasEnabled = owner && owner->IsEnabled();
  if (owner) owner->EnableWindow(false);
  app->PushModal(this);
  EvInitDialog(0);
  if (IsWindow()) {
    Invalidate();
    app->LoopUntil([this] { return ended_ || !IsWindow(); });
  }
  if (IsWindow()) TDialog::Destroy(IDCANCEL);  // the input ran dry: the dialog ends as cancelled
  app->PopModal(this);
  if (owner && ownerWasEnabled) owner->EnableWindow(true);
  modal_ = false;
  return result_;
}

void TDialog::CloseWindow(int retValue) {
  if (!IsWindow() || !CanClose()) return;
  Destroy(retValue);
}

// Does not ask CanClose. Once the window is gone further calls return at once, so the first result
// stands.
void TDialog::Destroy(int retValue) {
  if (!IsWindow()) return;
  result_ = retValue;
  ended_ = true;
  TWindow::Destroy(retValue);
}

void TDialog::ResizeClient(int width, int height) {
  if (!loaded_ || !IsWindow()) return;
  // Keeps LoadedTemplate in step with the client area; 200×100 units become 400×200 pixels. The
  // controls are not moved.
  loaded_->width = width;
  loaded_->height = height;
  SetClientRect(TRect{0, 0, width * kPixelsPerUnitX, height * kPixelsPerUnitY});
}

void TDialog::SetControlsFont(const TFont& font, int first, int last) {
  for (int id = first; id <= last; ++id) {
    if (TControlState* c = MutableControl(id)) c->font = font;
  }
}

void TDialog::CmOk() { CloseWindow(IDOK); }
void TDialog::CmCancel() { CloseWindow(IDCANCEL); }
void TDialog::EvClose() { CloseWindow(IDCANCEL); }

}  // namespace owl
