// Response tables: a static table of {message or notification, id, handler} per window class. Find
// looks in the class's own table first and then in its base class's table.
//
//   class TMyDialog : public owl::TDialog {
//     ...
//     void CmSearch();
//     void ListChanged();
//     DECLARE_RESPONSE_TABLE(TMyDialog);
//   };
//   DEFINE_RESPONSE_TABLE(TMyDialog, owl::TDialog,
//     EV_COMMAND(120, TMyDialog::CmSearch),
//     EV_LBN_SELCHANGE(101, TMyDialog::ListChanged));
#pragma once

#include <cstddef>

#include "platform/owl/events.h"

namespace owl {

class TWindow;

// How an entry matches a message.
enum class TMatch : unsigned char {
  None,      // the end entry
  Command,   // WM_COMMAND with the id and code 0 (button click, menu command)
  Range,     // WM_COMMAND with an id in [id, idLast] and code 0
  Notify,    // WM_COMMAND with the id and exactly the code `notify`
  AllCodes,  // any notification of the id: WM_COMMAND with any code, or a scroll message of the id
  Message,   // the window message `message`, whatever its parameters
};

using TDispatcher = LRESULT (*)(TWindow& window, const TMessage& msg);

struct TResponseEntry {
  TMatch match = TMatch::None;
  unsigned message = 0;
  int id = 0;
  int idLast = 0;
  unsigned notify = 0;
  TDispatcher dispatch = nullptr;

  bool Matches(const TMessage& msg) const;
};

class TResponseTable {
 public:
  using TBase = const TResponseTable& (*)();
  constexpr TResponseTable(const TResponseEntry* entries, TBase base) : entries_(entries), base_(base) {}
  // The entry for `msg` in this table, else in the base's; nullptr when no table has one.
  const TResponseEntry* Find(const TMessage& msg) const;
  // Only this class's entry, without the base.
  const TResponseEntry* FindOwn(const TMessage& msg) const;
  const TResponseTable* Base() const { return base_ ? &base_() : nullptr; }

 private:
  const TResponseEntry* entries_;
  TBase base_;
};

namespace detail {

template <class M>
struct MemberClass;
template <class T, class R, class... A>
struct MemberClass<R (T::*)(A...)> {
  using Type = T;
};
template <auto M>
using ClassOf = typename MemberClass<decltype(M)>::Type;

template <auto M>
LRESULT CallVoid(TWindow& w, const TMessage&) {
  (static_cast<ClassOf<M>&>(w).*M)();
  return 0;
}
template <auto M>
LRESULT CallWithId(TWindow& w, const TMessage& msg) {
  (static_cast<ClassOf<M>&>(w).*M)(msg.Id());
  return 0;
}
template <auto M>
LRESULT CallWithCode(TWindow& w, const TMessage& msg) {
  (static_cast<ClassOf<M>&>(w).*M)(msg.Code());
  return 0;
}
template <auto M>
LRESULT CallWithTimer(TWindow& w, const TMessage& msg) {
  (static_cast<ClassOf<M>&>(w).*M)(static_cast<unsigned>(msg.wParam));
  return 0;
}
template <auto M>
LRESULT CallWithParams(TWindow& w, const TMessage& msg) {
  return static_cast<LRESULT>((static_cast<ClassOf<M>&>(w).*M)(msg.wParam, msg.lParam));
}

}  // namespace detail
}  // namespace owl

// Inside the class: declares the table and the Find override that uses it.
#define DECLARE_RESPONSE_TABLE(cls)                                                        \
 public:                                                                                   \
  static const ::owl::TResponseTable& ResponseTable();                                     \
  const ::owl::TResponseEntry* Find(const ::owl::TMessage& msg) const override {           \
    return cls::ResponseTable().Find(msg);                                                 \
  }                                                                                        \
                                                                                           \
 private:                                                                                  \
  static_assert(true)

// In the .cpp: the entries of `cls`, whose lookups fall back to `base`'s table.
#define DEFINE_RESPONSE_TABLE(cls, base, ...)                                              \
  const ::owl::TResponseTable& cls::ResponseTable() {                                      \
    static constexpr ::owl::TResponseEntry kEntries[] = {__VA_OPT__(__VA_ARGS__, ){}};     \
    static constexpr ::owl::TResponseTable kTable{kEntries, &base::ResponseTable};         \
    return kTable;                                                                         \
  }                                                                                        \
  static_assert(true)

// void Method()
#define EV_COMMAND(id, method) \
  ::owl::TResponseEntry{::owl::TMatch::Command, ::owl::WM_COMMAND, (id), (id), 0, &::owl::detail::CallVoid<&method>}
// void Method(int id)
#define EV_COMMAND_RANGE(first, last, method)                                                \
  ::owl::TResponseEntry{::owl::TMatch::Range, ::owl::WM_COMMAND, (first), (last), 0,          \
                        &::owl::detail::CallWithId<&method>}
// void Method()
#define EV_CHILD_NOTIFY(id, code, method)                                                    \
  ::owl::TResponseEntry{::owl::TMatch::Notify, ::owl::WM_COMMAND, (id), (id), (code),         \
                        &::owl::detail::CallVoid<&method>}
// void Method(unsigned code)
#define EV_CHILD_NOTIFY_ALL_CODES(id, method)                                                \
  ::owl::TResponseEntry{::owl::TMatch::AllCodes, ::owl::WM_COMMAND, (id), (id), 0,            \
                        &::owl::detail::CallWithCode<&method>}
#define EV_BN_CLICKED(id, method) EV_CHILD_NOTIFY(id, ::owl::BN_CLICKED, method)
#define EV_LBN_SELCHANGE(id, method) EV_CHILD_NOTIFY(id, ::owl::LBN_SELCHANGE, method)
#define EV_LBN_DBLCLK(id, method) EV_CHILD_NOTIFY(id, ::owl::LBN_DBLCLK, method)
#define EV_CBN_SELCHANGE(id, method) EV_CHILD_NOTIFY(id, ::owl::CBN_SELCHANGE, method)
#define EV_CBN_EDITCHANGE(id, method) EV_CHILD_NOTIFY(id, ::owl::CBN_EDITCHANGE, method)
#define EV_EN_CHANGE(id, method) EV_CHILD_NOTIFY(id, ::owl::EN_CHANGE, method)
// void Method(unsigned timerId)
#define EV_WM_TIMER(method) \
  ::owl::TResponseEntry{::owl::TMatch::Message, ::owl::WM_TIMER, 0, 0, 0, &::owl::detail::CallWithTimer<&method>}
// void Method()
#define EV_WM_PAINT(method) \
  ::owl::TResponseEntry{::owl::TMatch::Message, ::owl::WM_PAINT, 0, 0, 0, &::owl::detail::CallVoid<&method>}
#define EV_WM_CLOSE(method) \
  ::owl::TResponseEntry{::owl::TMatch::Message, ::owl::WM_CLOSE, 0, 0, 0, &::owl::detail::CallVoid<&method>}
#define EV_WM_LBUTTONDOWN(method) \
  ::owl::TResponseEntry{::owl::TMatch::Message, ::owl::WM_LBUTTONDOWN, 0, 0, 0, &::owl::detail::CallVoid<&method>}
#define EV_WM_RBUTTONDOWN(method) \
  ::owl::TResponseEntry{::owl::TMatch::Message, ::owl::WM_RBUTTONDOWN, 0, 0, 0, &::owl::detail::CallVoid<&method>}
// LRESULT Method(WPARAM, LPARAM): any message, e.g. WM_USER requests.
#define EV_MESSAGE(msg, method)                                                              \
  ::owl::TResponseEntry{::owl::TMatch::Message, (msg), 0, 0, 0, &::owl::detail::CallWithParams<&method>}
