#pragma once
// The Open and Save As dialogs as the program calls them: a filter text of
// description|pattern pairs, a caption and a default extension; the chosen
// full path comes back, "" when the user cancels.

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kv {

// "KV-Plus Files (*.kvp)|*.kvp|All Files (*.*)|*.*" as a list of entries; a
// text without "|" is one entry whose description is the pattern itself.
std::vector<FileFilter> ParseFilterText(const std::string& filterText);

// The default extension as the dialogs take it: at most three characters,
// and only when a caption is given.
std::string DialogExtension(const std::string& caption, const std::string& defaultExt);

std::string my_StdOpen(Platform& P, const std::string& filterText, const std::string& caption = "",
                       const std::string& defaultExt = "");
std::string my_StdSaveAs(Platform& P, const std::string& filterText, const std::string& caption = "",
                         const std::string& defaultExt = "");

// Opens a document or web address with the desktop's default handler.
void do_shell(Platform& P, const std::string& documentOrAddress);

}  // namespace kv
