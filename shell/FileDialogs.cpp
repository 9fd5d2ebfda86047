/*
 * Wraps the platform's Open and Save As dialogs. A filter text is split into FileFilter entries,
 * the default extension is cut down by DialogExtension, and once the dialog returns, a chosen path
 * without an extension may get that extension appended. Open appends it only when the typed name
 * does not exist and the name with the extension does. Save As appends it whenever the name lacks
 * one.
 */
#include "shell/FileDialogs.h"

namespace kv {

namespace {

// True when the file-name part of the path has an extension.
bool HasExtension(const std::string& path) {
  // Only '/' counts as a separator. The dot must come after the name's first character, so
  // "/home/.cfg" (slash 5, dot 6) has no extension, while "/home/a.cfg" (dot 7) has one.
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

}  // namespace

// Parts between bars pair up as description, then pattern: "A|*.a|B" gives {A, *.a} and {B, B}. A
// trailing bar leaves an empty last part, which is dropped. An empty text gives one entry with
// empty description and pattern.
std::vector<FileFilter> ParseFilterText(const std::string& filterText) {
  if (filterText.find('|') == std::string::npos) return {{filterText, filterText}};
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = filterText.find('|', start);
    parts.push_back(filterText.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<FileFilter> out;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) out.push_back({parts[i], parts[i + 1]});
  // A description without its pattern stands for itself.
  if (parts.size() % 2 == 1 && !parts.back().empty()) out.push_back({parts.back(), parts.back()});
  return out;
}

// Example: caption "Open" with defaultExt "xlsx" gives "xls". An empty caption gives "", which
// turns off the extension handling in both dialogs.
std::string DialogExtension(const std::string& caption, const std::string& defaultExt) {
  if (caption.empty()) return "";
  return defaultExt.substr(0, 3);
}

std::string my_StdOpen(Platform& P, const std::string& filterText, const std::string& caption,
                       const std::string& defaultExt) {
  const std::string ext = DialogExtension(caption, defaultExt);
  std::string path = P.OpenFileDialog(ParseFilterText(filterText), caption, ext, "");
  // A name typed without its extension means the file of the default type.
  if (!path.empty() && !ext.empty() && !HasExtension(path) && !P.FileExists(path) && P.FileExists(path + "." + ext))
    path += "." + ext;
  return path;
}

std::string my_StdSaveAs(Platform& P, const std::string& filterText, const std::string& caption,
                         const std::string& defaultExt) {
  const std::string ext = DialogExtension(caption, defaultExt);
  // The initial file name offered is "*." followed by the extension.
  std::string path = P.SaveFileDialog(ParseFilterText(filterText), caption, ext, "*." + ext);
  if (!path.empty() && !ext.empty() && !HasExtension(path)) path += "." + ext;
  return path;
}

void do_shell(Platform& P, const std::string& documentOrAddress) { P.OpenDocument(documentOrAddress); }

}  // namespace kv
