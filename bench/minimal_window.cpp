// The least a Qt Widgets program does before its window shows: the start-up benchmark's baseline.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(648, 337);
    window.show();
    return QApplication::exec();
}
