#include "core/ProgramFiles.h"

namespace kv {

std::vector<std::string> ShippedFolders(Platform& P, const std::string& kind) {
  const std::string prog = P.ProgramFolder();
  std::vector<std::string> v{prog + kind + "/", prog, prog + "../../" + kind + "/",
                             prog + "../share/korvell-plus/" + kind + "/"};
#ifdef KV_BUILD_DIR
  // The build tree, for a program or test run from where it was built.
  v.push_back(std::string(KV_BUILD_DIR) + "/" + kind + "/");
#endif
  return v;
}

std::string FindShippedFile(Platform& P, const std::string& kind, const std::string& name) {
  if (name.empty()) return "";
  for (const auto& folder : ShippedFolders(P, kind))
    if (P.FileExists(folder + name)) return folder + name;
  return "";
}

std::string PictureFile(Platform& P, const std::string& name) {
  if (name.empty()) return "";
  if (name[0] == '/') return P.FileExists(name) ? name : "";
  return FindShippedFile(P, "pictures", name);
}

}  // namespace kv
