// kvpack: builds the package onto the launcher, lists it, extracts an entry,
// disassembles a module, and writes the program's compiled modules.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "launcher/LauncherIcon.h"
#include "package/ModuleCatalog.h"
#include "package/Package.h"
#include "platform/AtomicFile.h"

namespace fs = std::filesystem;
using namespace kv;

namespace {

const char* kUsage =
    "Usage:\n"
    "  kvpack build --launcher FILE --out FILE [--title TEXT] PATH...\n"
    "        append a package of the .vlx and .bmp files (or folders of them) to the launcher\n"
    "  kvpack list FILE                 list the entries of a package\n"
    "  kvpack extract FILE NAME [OUT]   write one entry to OUT (default: NAME)\n"
    "  kvpack disasm FILE [NAME]        disassemble a module file, or module NAME of a package\n"
    "  kvpack modules FOLDER            write the program's compiled modules into FOLDER\n";

// Returns 1 so a command can end with return Fail(...), printing the message and giving the
// process a failing exit status.
int Fail(const std::string& why) {
  std::cerr << "kvpack: " << why << "\n";
  return 1;
}

// Reads through ReadWholeFile, which refuses files above kMaxPackageFileSize, then copies the text
// into the byte buffer; on failure err holds the message and out is untouched.
bool ReadBytes(const std::string& path, Bytes& out, std::string& err) {
  std::string data;
  if (!ReadWholeFile(path, data, kMaxPackageFileSize, &err)) return false;
  out.assign(data.begin(), data.end());
  return true;
}

bool WriteBytes(const std::string& path, const Bytes& b, std::string& err) {
  return WriteFileAtomically(path, std::string(b.begin(), b.end()), &err);
}

// Compares case-insensitively and needs at least one character before the extension, so "MAIN.VLX"
// matches ".vlx" but a name that is only ".vlx" does not.
bool HasExt(const std::string& name, const std::string& ext) {
  const std::string n = AsciiLower(name);
  return n.size() > ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0;
}

int Build(const std::vector<std::string>& args) {
  std::string launcherPath, outPath;
  PackageContents contents;
  std::vector<std::string> inputs;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option is taken only when a value follows it; a trailing "--out" with nothing after falls
    // to the next branch and is reported as unknown. A repeated option keeps its last value.
    if ((a == "--launcher" || a == "--out" || a == "--title") && i + 1 < args.size()) {
      (a == "--launcher" ? launcherPath : a == "--out" ? outPath : contents.title) = args[++i];
    } else if (a.rfind("--", 0) == 0) {
      return Fail("unknown option " + a);
    } else {
      inputs.push_back(a);
    }
  }
  if (launcherPath.empty() || outPath.empty() || inputs.empty())
    return Fail("build needs --launcher, --out and inputs");
  std::string err;
  if (!ReadBytes(launcherPath, contents.launcher, err)) return Fail(err);

  // The launcher's icon image: the header records where it lies.
  constexpr auto icon = launcher::MakeIconImage();
  // The launcher is scanned for the first run of bytes equal to the icon image, and that offset is
  // recorded in the package.
  auto it = std::search(contents.launcher.begin(), contents.launcher.end(), icon.begin(), icon.end());
  if (it == contents.launcher.end()) return Fail("the launcher carries no icon image");
  const auto iconAt = static_cast<std::size_t>(it - contents.launcher.begin());
  // The offset is stored in 16 bits, so an icon starting at 65536 or later cannot be recorded.
  if (iconAt > 0xFFFF) return Fail("the launcher's icon image lies beyond offset 0xFFFF");
  contents.iconOffset = static_cast<std::uint16_t>(iconAt);

  std::vector<fs::path> files;
  // A folder contributes only its regular files ending in .vlx or .bmp in any case, without
  // descending into subfolders; a file named directly is taken whatever its extension.
  for (const auto& in : inputs) {
    std::error_code ec;
    if (fs::is_directory(in, ec)) {
      for (const auto& e : fs::directory_iterator(in, ec))
        if (e.is_regular_file() &&
            (HasExt(e.path().filename().string(), ".vlx") || HasExt(e.path().filename().string(), ".bmp")))
          files.push_back(e.path());
    } else if (fs::is_regular_file(in, ec)) {
      files.push_back(in);
    } else if (!fs::exists(in, ec)) {
      continue;  // a folder the build has not made (no pictures yet)
    } else {
      return Fail(in + " is neither a file nor a folder");
    }
  }
  for (const auto& f : files) {
    PackageInput e;
    // Entries are named by the file name alone, so the folder a file came from is not kept.
    e.name = f.filename().string();
    if (!ReadBytes(f.string(), e.data, err)) return Fail(err);
    // Each module is parsed before packing, so a broken .vlx stops the build with its path instead
    // of entering the package.
    if (HasExt(e.name, ".vlx") && !ReadModule(e.data, &err)) return Fail(f.string() + ": " + err);
    contents.entries.push_back(std::move(e));
  }
  auto out = BuildPackage(contents, &err);
  if (!out) return Fail(err);
  PackageReader check;
  // Parsing the fresh bytes with the reader that list and extract use stops a package that was
  // built but cannot be read back.
  if (!check.Parse(*out)) return Fail("the package just built does not read back: " + check.error());
  Bytes old;
  std::string ignored;
  const bool same = ReadBytes(outPath, old, ignored) && old == *out;  // keep an unchanged file as it is
  if (!same && !WriteBytes(outPath, *out, err)) return Fail(err);
  std::error_code ec;
  // Applied even when the file was left unchanged: 0755, so the launcher carrying the package can
  // run.
  fs::permissions(outPath,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                      fs::perms::others_exec,
                  ec);
  if (ec) return Fail("cannot make " + outPath + " executable: " + ec.message());
  return 0;
}

bool OpenPackage(const std::string& path, PackageReader& pkg) {
  if (pkg.Open(path)) return true;
  std::cerr << "kvpack: " << path << ": " << pkg.error() << "\n";
  return false;
}

int List(const std::string& path) {
  PackageReader pkg;
  if (!OpenPackage(path, pkg)) return 1;
  // The main module's name is looked up by index among the entries; each following line gives an
  // entry's offset and size right-aligned, then its name.
  std::printf("package at %zu, %zu entries, title \"%s\", icon at %u, main module %s\n", pkg.packageStart(),
              pkg.entries().size(), pkg.title().c_str(), pkg.iconOffset(), pkg.entries()[pkg.mainIndex()].name.c_str());
  for (const auto& e : pkg.entries()) std::printf("%10u %8u  %s\n", e.offset, e.size, e.name.c_str());
  return 0;
}

int Extract(const std::string& path, const std::string& name, std::string out) {
  PackageReader pkg;
  if (!OpenPackage(path, pkg)) return 1;
  const PackageEntry* e = pkg.Find(name);
  if (!e) return Fail("no entry \"" + name + "\" in " + path);
  // Without OUT the entry is written under the name stored in the package, relative to the current
  // folder.
  if (out.empty()) out = e->name;
  std::string err;
  if (!WriteBytes(out, pkg.Data(*e), err)) return Fail(err);
  return 0;
}

int Disasm(const std::string& path, const std::string& name) {
  Bytes data;
  std::string err;
  if (!ReadBytes(path, data, err)) return Fail(err);
  // With a NAME the file is read as a package and that entry's bytes replace the file's bytes;
  // without one the file itself must be a module.
  if (!name.empty()) {
    PackageReader pkg;
    if (!pkg.Parse(std::move(data))) return Fail(path + ": " + pkg.error());
    auto d = pkg.Data(name);
    if (!d) return Fail("no entry \"" + name + "\" in " + path);
    data = std::move(*d);
  }
  auto m = ReadModule(data, &err);
  if (!m) return Fail(err);
  std::cout << Disassemble(*m);
  return 0;
}

int Modules(const std::string& folder) {
  std::error_code ec;
  // create_directories also succeeds when the folder exists, so running again rewrites only the
  // modules that changed.
  fs::create_directories(folder, ec);
  if (ec) return Fail("cannot create " + folder + ": " + ec.message());
  for (const auto& name : ModuleNames()) {
    std::string err;
    auto bytes = CompileProgramModule(name, &err);
    if (!bytes) return Fail(name + ": " + err);
    const std::string path = (fs::path(folder) / (name + ".vlx")).string();
    Bytes old;
    std::string ignored;
    // A file that cannot be read counts as changed and is written.
    if (ReadBytes(path, old, ignored) && old == *bytes) continue;  // unchanged: keep its time stamp
    if (!WriteBytes(path, *bytes, err)) return Fail(err);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.empty() || a[0] == "--help" || a[0] == "-h") {
    std::cout << kUsage;
    // Asking for help exits with 0; no arguments at all exits with 2, as does a command given the
    // wrong number of arguments below.
    return a.empty() ? 2 : 0;
  }
  const std::string cmd = a[0];
  a.erase(a.begin());
  // Build checks its own arguments, so it receives them whatever their count.
  if (cmd == "build") return Build(a);
  if (cmd == "list" && a.size() == 1) return List(a[0]);
  if (cmd == "extract" && (a.size() == 2 || a.size() == 3)) return Extract(a[0], a[1], a.size() == 3 ? a[2] : "");
  if (cmd == "disasm" && (a.size() == 1 || a.size() == 2)) return Disasm(a[0], a.size() == 2 ? a[1] : "");
  if (cmd == "modules" && a.size() == 1) return Modules(a[0]);
  std::cerr << kUsage;
  return 2;
}
