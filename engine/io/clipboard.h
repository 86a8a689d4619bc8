// The system clipboard's text. The default keeps the text in memory (headless runs
// and tests); a window backend installs one that reaches the desktop's clipboard.
#pragma once
#include <string>

namespace engine {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The clipboard's text ("" when it holds none).
  virtual std::string GetText() const { return text; }
  // False when the text could not be placed.
  virtual bool SetText(const std::string& value) {
    text = value;
    return true;
  }

 private:
  std::string text;
};

}  // namespace engine
