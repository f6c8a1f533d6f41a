// Lookup in response tables: own entries first, then the base class's table.
#include "platform/owl/response_table.h"

namespace owl {

// Picks the table entry that answers a message. Find walks from a class's table through its bases,
// FindOwn scans one table in order and Matches tests a single entry, so a derived class's entry
// hides a base entry for the same message, and within one table the earlier entry wins.
bool TResponseEntry::Matches(const TMessage& msg) const {
  switch (match) {
    case TMatch::None:
      return false;
    case TMatch::Command:
      return msg.message == WM_COMMAND && msg.Id() == id && msg.Code() == 0;
    case TMatch::Range:
      return msg.message == WM_COMMAND && msg.Id() >= id && msg.Id() <= idLast && msg.Code() == 0;
    case TMatch::Notify:
      return msg.message == WM_COMMAND && msg.Id() == id && msg.Code() == notify;
    case TMatch::AllCodes:
      return (msg.message == WM_COMMAND || msg.message == WM_HSCROLL || msg.message == WM_VSCROLL) &&
             msg.Id() == id;
    case TMatch::Message:
      return msg.message == message;
  }
  return false;
}

const TResponseEntry* TResponseTable::FindOwn(const TMessage& msg) const {
  // No length is stored: the scan ends at the None entry that DEFINE_RESPONSE_TABLE appends.
  for (const TResponseEntry* e = entries_; e && e->match != TMatch::None; ++e) {
    if (e->Matches(msg)) return e;
  }
  return nullptr;
}

const TResponseEntry* TResponseTable::Find(const TMessage& msg) const {
  for (const TResponseTable* t = this; t; t = t->Base()) {
    if (const TResponseEntry* e = t->FindOwn(msg)) return e;
  }
  return nullptr;
}

}  // namespace owl
