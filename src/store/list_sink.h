// The few list-box operations the log index reader needs, so it can fill a list without knowing the
// control (the list-box control implements it; tests use a vector).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TListSink {
 public:
  virtual ~TListSink() = default;
  virtual int GetCount() const = 0;
  // Appends at the end.
  virtual void AddString(std::string_view text) = 0;
  // Inserts before row `index` (0 = at the top).
  virtual void InsertString(int index, std::string_view text) = 0;
  virtual void DeleteString(int index) = 0;
};

// A list sink over a vector of rows (tests, and callers that only want the lines).
class TVectorListSink : public TListSink {
 public:
  int GetCount() const override { return static_cast<int>(rows.size()); }
  void AddString(std::string_view text) override { rows.emplace_back(text); }
  void InsertString(int index, std::string_view text) override {
    rows.insert(rows.begin() + index, std::string(text));
  }
  void DeleteString(int index) override { rows.erase(rows.begin() + index); }

  std::vector<std::string> rows;
};
