// Writes the seed inputs of the fuzz targets from files the program itself
// writes: settings files, compiled modules, a package, and typed entries.
// Data files are added by scripts/fuzz.sh with kvplus-cli.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/Codes.h"
#include "package/ModuleCatalog.h"
#include "package/Package.h"
#include "shell/Config.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The smallest ELF file the package writer takes as a launcher.
Bytes TinyLauncher() {
  Bytes b(64, 0);
  b[0] = 0x7F, b[1] = 'E', b[2] = 'L', b[3] = 'F', b[4] = 2, b[5] = 1, b[6] = 1;
  return b;
}

// A 2 x 2 bitmap of 24-bit pixels.
Bytes TinyBitmap() {
  Bytes b{'B', 'M'};
  PutU32(b, 70);
  PutU32(b, 0);
  PutU32(b, 54);
  PutU32(b, 40);
  PutU32(b, 2);
  PutU32(b, 2);
  PutU16(b, 1);
  PutU16(b, 24);
  b.resize(70, 0x7F);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  const fs::path out = argv[1];

  // Settings: the defaults, and a file with every setting changed.
  for (int variant = 0; variant < 2; ++variant) {
    KvState S;
    ScriptedPlatform P;
    fuzz::StartUp(S, P, "en_US");
    if (variant == 1) {
      S.settings.FreqOfPmt = PayFreq::Weekly;
      S.settings.FreqStr = "Weekly";
      S.settings.K = compounding::kSemiAnnual;
      S.display.Hdr = {"", "L", "B", "Y", "Call us", "Example Mortgage Co.", "12 Main Street"};
      S.display.LineStr[4] = "Licensed to Example Mortgage Co.";
      S.display.ScreenPos = {0, 12.5, 7, 900, 700};
    }
    const fs::path tmp = fs::temp_directory_path() / ("kvseed-" + std::to_string(getpid()) + ".cfg");
    std::string error;
    if (!WriteConfigFile(S, tmp.string(), &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    Write(out / "settings" / ("kv" + std::to_string(variant) + ".cfg"), Read(tmp));
    fs::remove(tmp);
  }

  // Modules: every module of the program; a package of a few of them.
  PackageContents contents;
  contents.launcher = TinyLauncher();
  for (const std::string& name : ModuleNames()) {
    std::string error;
    const auto bytes = CompileProgramModule(name, &error);
    if (!bytes) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
      return 1;
    }
    Write(out / "module" / (name + ".vlx"), std::string(bytes->begin(), bytes->end()));
    if (name == "kvp32" || name == "f8" || name == "splash") contents.entries.push_back({name + ".vlx", *bytes});
  }
  contents.entries.push_back({"arrow19.bmp", TinyBitmap()});
  std::string error;
  const auto package = BuildPackage(contents, &error);
  if (!package) {
    std::fprintf(stderr, "package: %s\n", error.c_str());
    return 1;
  }
  Write(out / "package" / "kvplus", std::string(package->begin(), package->end()));

  // Entries: a first byte chooses the regional settings (0 en_US, 2 de_DE,
  // 3 fr_FR, 5 ja_JP); dates have a second byte for the stored order.
  const char* const entries[] = {
      "\x00"
      "100,000.00",
      "\x00"
      "$1,234.56",
      "\x02"
      "100.000,00 \xE2\x82\xAC",
      "\x03"
      "1\xE2\x80\xAF"
      "234,5",
      "\x00"
      "6.25 %",
      "\x05"
      "\xC2\xA5"
      "12,000",
      "\x00"
      "-0.5",
      "\x02"
      "7,125"};
  int n = 0;
  for (const char* e : entries) Write(out / "entries" / std::to_string(n++), std::string(e, 1 + std::strlen(e + 1)));
  const char* const dates[] = {
      "\x00\x00"
      "12/31/2004",
      "\x02\x01"
      "29.02.2004",
      "\x05\x02"
      "2004/01/15",
      "\x03\x03"
      "01/02/2003",
      "\x00\x00"
      "2/3/4"};
  n = 0;
  for (const char* d : dates) Write(out / "dates" / std::to_string(n++), std::string(d, 2 + std::strlen(d + 2)));
  return 0;
}
