#include <QApplication>
#include <QWidget>

// Placeholder window until the main window lands.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Mirabex 1.73 Final");
  window.show();
  return QApplication::exec();
}
