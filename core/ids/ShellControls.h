#pragma once
// The controls of the main window, the splash and about screen and the
// banner window by id. Each control's object name is c<id>; tests and
// automation find the controls by these names, so the numbers never change.

namespace kv {

// The main window's status bar, shown under the calculator and the schedule.
constexpr int kMainStatusBar = 450;

// The splash screen; the about screen is the same window with an OK button.
enum SplashControl : int {
  kSplashOk = 1,
  kSplashVersion = 50,
  kSplashLine = 80,
  kSplashFrame = 150,
  kSplashLogo = 280,
  kSplashWelcome = 300,
};

// The banner window: the page header as it is printed.
enum BannerControl : int {
  kBannerPicture = 10,
  kBannerExtraLine = 130,
  kBannerFirstLine = 230,
  kBannerSecondLine = 240,
  kBannerLogo = 250,
};

}  // namespace kv
