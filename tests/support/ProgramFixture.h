#pragma once
// The program as the window tests start it: the scripted platform, a main
// window of 800 x 600, every window installed, settings in a fresh folder.

#include <QSize>
#include <map>
#include <memory>
#include <string>

#include "core/Codes.h"
#include "platform/ScriptedPlatform.h"
#include "shell/GuiStartup.h"
#include "shell/MainWindow.h"
#include "tests/support/TempDir.h"

namespace kv::test {

struct ProgramFixture {
  explicit ProgramFixture(const std::string& locale = "en_US", StartOptions options = {}, QSize size = {800, 600});

  // The schedule as the setup dialog leaves it: `amount` at 6 %, compounded
  // at each payment, from 1 January 2004 with the first payment a period
  // later, to the end of the mortgage; the payment is the calculator's.
  void Build(DayCount method, double years = 10, PayFreq freq = PayFreq::Monthly, double amount = 100000);
  void Choose(const char* popup, int id);
  // Puts the state back as it was and shows the schedule again.
  void Restore(const KvState& state);

  TempDir dir;
  ScriptedPlatform P;
  MainWindow main;
  std::unique_ptr<KvApplication> app;
};

// One started program per locale, made on first use; the state a case
// changed is put back before the program is handed out again.
template <class Program>
class ProgramsByLocale {
 public:
  Program& For(const std::string& locale) {
    auto& p = byLocale_[locale];
    if (!p) {
      p = std::make_unique<Program>(locale);
      base_[locale] = p->app->S;
    } else if (!(p->app->S == base_[locale])) {
      p->Restore(base_[locale]);
    }
    return *p;
  }

 private:
  std::map<std::string, std::unique_ptr<Program>> byLocale_;
  std::map<std::string, KvState> base_;
};

}  // namespace kv::test
