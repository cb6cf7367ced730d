#pragma once

// The main window: a title strip to drag it by, the navigation bar, and the
// four panels in one place, one of them visible. It shows the registry it is
// given and fills its boxes from it before it is first shown.

#include <QWidget>
#include <string>

#include "registry/api/registry_api.h"
#include "registry/startup_data.h"
#include "ui/main/about_panel.h"
#include "ui/main/desktop_services.h"
#include "ui/main/navigation_bar.h"
#include "ui/main/windows98_panel.h"
#include "ui/main/windows_panel.h"

class QFrame;
class QLabel;

namespace mirabex::ui {

class EncryptionPanel;

class Form1 final : public QWidget {
  Q_OBJECT

 public:
  // `computerName` fills the Windows 98/ME panel's computer-name box.
  Form1(registry::RegistryApi& registry, std::string computerName, DesktopServices desktop);

  // Shows `panel` and hides the three others; their boxes keep their texts.
  void ShowPanel(registry::Panel panel);
  QFrame* PanelFrame(registry::Panel panel) const;

 private:
  registry::RegistryApi& registry_;
  DesktopServices desktop_;

 public:
  // The controls, by their control names; the panels group theirs.
  QLabel* const Label11;  // the title, and the handle to drag the window by
  QLabel* const Label6;   // the status line
  const NavigationBar navigationBar;
  const AboutPanel aboutPanel;
  const WindowsPanel windowsPanel;
  const Windows98Panel windows98Panel;
  QFrame* const Frame9;  // the encryption panel
  EncryptionPanel* const encryptionPanel;  // its controls

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Load(std::string computerName);
  void ApplyStartupData(const registry::StartupData& startup);
  void ConnectNavigation();
  void ConnectReports();
  void ShowReportInEncryptionPanel(const std::string& ansiReport);
  void ChangeRegisteredOwner(std::string_view keyFullPath, const QLineEdit& owner, const QLineEdit& organization,
                             std::string_view successMessage);
};

}  // namespace mirabex::ui
