// The log index reader's list operations on a list box control, so that it fills a window's list.
#pragma once

#include <string_view>

#include "platform/owl/controls.h"
#include "store/list_sink.h"

namespace lists {

class TListBoxSink : public TListSink {
 public:
  explicit TListBoxSink(owl::TListBox box) : box_(box) {}
  int GetCount() const override {
    const int n = box_.GetCount();
    return n < 0 ? 0 : n;
  }
  void AddString(std::string_view text) override { box_.InsertString(text, -1); }
  void InsertString(int index, std::string_view text) override { box_.InsertString(text, index); }
  void DeleteString(int index) override { box_.DeleteString(index); }

 private:
  owl::TListBox box_;
};

}  // namespace lists
