#pragma once
// The shell's windows and menus in the running program: the splash and about
// screens, every menu bar and its switching, the Help menu and the help window.

#include <string>

namespace kv {

class KvApplication;

// Registers "SplashScreenMenu", "MakeSplash", "CloseSplashForm", "CreateMenus",
// the bar-switching procedures, the check-mark procedures, "InstallHelpKey",
// the Help menu's procedure and the about screen.
void InstallShellMenusAndWindows(KvApplication& app);

// The about screen: the splash window with an OK button and the about bar;
// OK restores the bar of SelectedForm and the window that was in front.
void ShowAboutScreen(KvApplication& app);

// Help menu items (the same on every bar).
void KVHelpMenuProc(KvApplication& app, int id);

// Opens a help topic ("" for the contents) in the help window.
void ShowHelp(KvApplication& app, const std::string& topic);

}  // namespace kv
