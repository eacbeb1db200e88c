// The docking rows of the saved workspace: the frame's docking layout ("DockingManager-%d",
// value "DockingPaneAndPaneDividers", our own checked record), and for each bar its pane key
// ("Pane-%d": where it was docked and floated) and its base-pane key ("BasePane-%d":
// "IsVisible"). Keys are given by their full workspace path; damaged or missing values are
// skipped and the bar keeps what it has.
#pragma once

#include <string>

class CBasePane;
class CDockingManager;

bool AfxSaveDockingLayout(const std::string& keyPath, const CDockingManager& manager);
// Applies the saved layout; false (and nothing changed) when it is missing or damaged.
bool AfxLoadDockingLayout(const std::string& keyPath, CDockingManager& manager);

// "Pane-%d" (docking panes only) and "BasePane-%d" of one bar.
void AfxSavePaneState(const std::string& paneKeyPath, const std::string& basePaneKeyPath, CBasePane& pane);
void AfxLoadPaneState(const std::string& paneKeyPath, const std::string& basePaneKeyPath, CBasePane& pane);
