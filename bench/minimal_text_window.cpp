// A minimal Qt Widgets program that shows text: an empty window pays nothing for fonts, and any
// window with a text area pays for finding them. The start-up benchmark's second baseline.
#include <QApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPlainTextEdit(QStringLiteral("text")));
    window.resize(648, 337);
    window.show();
    return QApplication::exec();
}
