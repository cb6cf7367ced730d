// The baseline for the window's start-up: an empty Qt window of the main
// window's size and kind, started the same way, so the benchmark tells what
// the program adds to what Qt itself costs.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window.resize(737, 441);  // the main window's 11055 x 6615 twips
  window.show();
  return QApplication::exec();
}
